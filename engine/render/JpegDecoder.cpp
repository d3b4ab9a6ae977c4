#include <csetjmp>
#include <cstdio>
// libjpeg's header needs the standard I/O declarations before it.
#include <jpeglib.h>

#include <fmt/core.h>

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/render/PictureFormatDecoder.h"

// libjpeg reports a fault through its error handler, which here jumps back to the step that called the library; so
// each step keeps to plain data between its setjmp and its end: nothing there has a destructor that the jump could
// skip.
namespace engine {
namespace {

/// libjpeg's error handler, with where to jump and why, and the bounds on the work of the scans that its progress
/// monitor holds the file to. The library's own part comes first, so that the pointer that libjpeg hands back leads to
/// the rest.
struct JpegErrors {
    jpeg_error_mgr library;
    std::jmp_buf exit;
    int mostScans = 0;
    /// The work of the scans read so far, and the most that the file may take, in coefficients of a block decoded.
    long long work = 0;
    long long mostWork = 0;
    int countedScans = 0;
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

/// What a scan costs for each of its blocks beyond the coefficients of its band, in coefficients: the decoder reads and
/// writes the whole block, which costs about as much as decoding 48 coefficients, even in a scan of the DC alone.
constexpr long long kBlockWork = 48;
/// The passes over the picture, each of every coefficient of every block, that a file may cost in all: a sequential
/// file takes one, libjpeg's own progressive script a little over four, and one of three refinements of every
/// coefficient a little over five.
constexpr long long kMostPasses = 6;
/// Of the blocks of a picture of 512 x 512 in four inks: a small picture may take as much work as that, a few
/// milliseconds, whatever its size, so that only the count of its scans bounds it.
constexpr long long kLeastWorkBlocks = 4 * 64 * 64;

/// The work of one pass over every block of the picture, padded as the scans cover them.
long long workOfAPass(j_decompress_ptr info) {
    long long blocks = 0;
    for (int index = 0; index < info->num_components; ++index) {
        const jpeg_component_info& component = info->comp_info[index];
        const auto padded = [](long long count, long long factor) { return (count + factor - 1) / factor * factor; };
        blocks += padded(component.width_in_blocks, component.h_samp_factor) *
                  padded(component.height_in_blocks, component.v_samp_factor);
    }
    return blocks * (DCTSIZE2 + kBlockWork);
}

/// The work of the scan that the decoder has just begun: each of its blocks, over its band of coefficients.
long long workOfTheScan(j_decompress_ptr info) {
    const int band = info->progressive_mode ? std::clamp(info->Se, 0, DCTSIZE2 - 1) - info->Ss + 1 : DCTSIZE2;
    const long long blocks = static_cast<long long>(info->MCUs_per_row) * info->MCU_rows_in_scan * info->blocks_in_MCU;
    return blocks * (std::max(band, 0) + kBlockWork);
}

/// Writes the reason in place, since nothing with a destructor may stand between the step's setjmp and the jump.
template <class... Args>
[[noreturn]] void stopWith(JpegErrors& errors, fmt::format_string<Args...> format, Args&&... args) {
    const auto written = fmt::format_to_n(errors.reason, sizeof errors.reason - 1, format, std::forward<Args>(args)...);
    *written.out = '\0';
    std::longjmp(errors.exit, 1);
}

/// Stops a file before a scan that would take it past its bounds: each scan, even an empty one, costs a pass over its
/// blocks. libjpeg calls this before each step of its input, which reads at most one row of blocks of one scan.
void stopAtTooMuchWork(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    JpegErrors& errors = errorsOf(common);
    if (info->input_scan_number == errors.countedScans) return;
    errors.countedScans = info->input_scan_number;
    if (errors.countedScans > errors.mostScans) stopWith(errors, "it has more than {} scans", errors.mostScans);
    if (!info->progressive_mode && errors.countedScans > info->num_components) {
        stopWith(errors, "it is sequential and has more scans than its {} components", info->num_components);
    }
    errors.work += workOfTheScan(info);
    if (errors.work > errors.mostWork) stopWith(errors, "its scans cost more than {} passes over it", kMostPasses);
}

/// CMYK into RGB. Adobe's files, which say so in their own marker, keep each ink inverted; others keep them as they
/// are, 0 for no ink.
void convertInks(Image& image, bool isInverted) {
    constexpr int kFull = 255;
    const int flip = isInverted ? 0 : kFull;
    for (Rgba& pixel : image.pixels()) {
        const int black = pixel.a ^ flip;
        const auto light = [&](std::uint8_t ink) { return static_cast<std::uint8_t>((ink ^ flip) * black / kFull); };
        pixel = {light(pixel.r), light(pixel.g), light(pixel.b), kOpaque};
    }
}

class JpegDecoder final : public PictureFormatDecoder {
public:
    JpegDecoder(std::string_view bytes, std::FILE* file, int mostScans) : m_bytes(bytes), m_file(file) {
        m_info.err = jpeg_std_error(&m_errors.library);
        m_errors.library.error_exit = fail;
        m_errors.library.emit_message = ignoreMessage;
        m_errors.mostScans = mostScans;
        m_progress.progress_monitor = stopAtTooMuchWork;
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

        // No camera, browser or social network writes arithmetic coding, whose decoder goes over every block of a scan
        // however little data the scan holds.
        if (m_info.arith_code) return failWith(failure, "it is arithmetic-coded");
        m_errors.mostWork = kMostPasses * std::max(workOfAPass(&m_info), kLeastWorkBlocks * (DCTSIZE2 + kBlockWork));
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
        if (isInks) convertInks(image, m_info.saw_Adobe_marker);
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
