#include <csetjmp>
#include <cstdio>
// libjpeg's header needs the standard I/O declarations before it.
#include <jpeglib.h>

#include <cstring>

#include "engine/render/PictureFormatDecoder.h"

// libjpeg reports a fault through its error handler, which here jumps back to the step that called the library; so
// each step keeps to plain data between its setjmp and its end: nothing there has a destructor that the jump could
// skip.
namespace engine {
namespace {

/// libjpeg's error handler, with where to jump and why. The library's own part comes first, so that the pointer that
/// libjpeg hands back leads to the rest.
struct JpegErrors {
    jpeg_error_mgr library;
    std::jmp_buf exit;
    int mostScans = 0;
    char reason[JMSG_LENGTH_MAX] = "";
};

JpegErrors& errorsOf(j_common_ptr info) {
    return *reinterpret_cast<JpegErrors*>(info->err);
}

[[noreturn]] void fail(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    errors.library.format_message(info, errors.reason);
    std::longjmp(errors.exit, 1);
}

/// Warnings are about damage that libjpeg has mended, such as data that ends early; they are neither printed nor kept.
void ignoreMessage(j_common_ptr, int) {}

/// Stops a file of more scans than the limit: each scan, even an empty one, costs a pass over the whole picture.
void stopAtTooManyScans(j_common_ptr info) {
    JpegErrors& errors = errorsOf(info);
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number <= errors.mostScans) return;
    std::snprintf(errors.reason, sizeof errors.reason, "it has more than %d scans", errors.mostScans);
    std::longjmp(errors.exit, 1);
}

/// CMYK, as Adobe writes it, with each ink inverted, into RGB.
void convertInvertedCmyk(Image& image) {
    constexpr int kFull = 255;
    for (Rgba& pixel : image.pixels()) {
        const int black = pixel.a;
        pixel = {static_cast<std::uint8_t>(pixel.r * black / kFull), static_cast<std::uint8_t>(pixel.g * black / kFull),
                 static_cast<std::uint8_t>(pixel.b * black / kFull), kOpaque};
    }
}

class JpegDecoder final : public PictureFormatDecoder {
public:
    JpegDecoder(std::string_view bytes, std::FILE* file, int mostScans) : m_bytes(bytes), m_file(file) {
        m_info.err = jpeg_std_error(&m_errors.library);
        m_errors.library.error_exit = fail;
        m_errors.library.emit_message = ignoreMessage;
        m_errors.mostScans = mostScans;
        m_progress.progress_monitor = stopAtTooManyScans;
    }

    ~JpegDecoder() override {
        if (m_isCreated) jpeg_destroy_decompress(&m_info);
    }

    bool readHeader(PictureHeader& header, std::string& failure) override {
        if (setjmp(m_errors.exit)) return failWith(failure, m_errors.reason);

        jpeg_create_decompress(&m_info);
        m_isCreated = true;
        if (m_file) {
            jpeg_stdio_src(&m_info, m_file);
        } else {
            jpeg_mem_src(&m_info, reinterpret_cast<const unsigned char*>(m_bytes.data()), m_bytes.size());
        }
        m_info.progress = &m_progress;
        // A file of tables alone has no picture.
        if (jpeg_read_header(&m_info, TRUE) != JPEG_HEADER_OK) return failWith(failure, "it holds no picture");
        header = {PictureFormat::Jpeg, static_cast<int>(m_info.image_width), static_cast<int>(m_info.image_height)};
        return true;
    }

    bool readPixels(Image& image, std::string& failure) override {
        if (setjmp(m_errors.exit)) return failWith(failure, m_errors.reason);

        // libjpeg turns grey and YCbCr into RGBA itself, but not inks.
        const bool isInks = m_info.jpeg_color_space == JCS_CMYK || m_info.jpeg_color_space == JCS_YCCK;
        m_info.out_color_space = isInks ? JCS_CMYK : JCS_EXT_RGBA;
        jpeg_start_decompress(&m_info);
        if (m_info.output_width != static_cast<JDIMENSION>(image.getWidth()) ||
            m_info.output_height != static_cast<JDIMENSION>(image.getHeight()) || m_info.output_components != 4) {
            return failWith(failure, "it does not decode at the size of its header");
        }
        while (m_info.output_scanline < m_info.output_height) {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(image.row(static_cast<int>(m_info.output_scanline)).data());
            jpeg_read_scanlines(&m_info, &row, 1);
        }
        if (isInks) convertInvertedCmyk(image);
        return true;
    }

private:
    static bool failWith(std::string& failure, const char* reason) {
        failure = reason;
        return false;
    }

    std::string_view m_bytes;
    std::FILE* m_file;
    jpeg_decompress_struct m_info{};
    JpegErrors m_errors{};
    jpeg_progress_mgr m_progress{};
    bool m_isCreated = false;
};

}  // namespace

std::unique_ptr<PictureFormatDecoder> makeJpegDecoder(std::string_view bytes, std::FILE* file, int mostScans) {
    return std::make_unique<JpegDecoder>(bytes, file, mostScans);
}

}  // namespace engine
