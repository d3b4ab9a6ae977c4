#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/render/PictureFormatDecoder.h"

// libpng reports a fault by a long jump back to the step that called it, so each step keeps to plain data between its
// setjmp and its end: nothing there has a destructor that the jump could skip.
namespace engine {
namespace {

class PngDecoder final : public PictureFormatDecoder {
public:
    PngDecoder(std::string_view bytes, std::FILE* file) : m_rest(bytes), m_file(file) {
        m_png = png_create_read_struct(PNG_LIBPNG_VER_STRING, this, fail, ignoreWarning);
        if (m_png) m_info = png_create_info_struct(m_png);
    }

    ~PngDecoder() override { png_destroy_read_struct(&m_png, &m_info, nullptr); }

    bool readHeader(PictureHeader& header, std::string& failure) override {
        if (!m_info) return failWith(failure, "libpng cannot start");
        if (setjmp(png_jmpbuf(m_png))) return failWith(failure, m_reason);

        png_set_read_fn(m_png, this, read);
        // Only what the pixels need is read: every chunk but the header, the palette, its transparency and the pixels
        // is skipped unread, so that compressed text or colour profiles cost nothing to decompress or to keep.
        constexpr int kAllAncillaryButTransparency = -1;
        png_set_keep_unknown_chunks(m_png, PNG_HANDLE_CHUNK_NEVER, nullptr, kAllAncillaryButTransparency);
        png_read_info(m_png, m_info);
        header = {PictureFormat::Png, static_cast<int>(png_get_image_width(m_png, m_info)),
                  static_cast<int>(png_get_image_height(m_png, m_info))};
        return true;
    }

    bool readPixels(Image& image, std::string& failure) override {
        if (setjmp(png_jmpbuf(m_png))) return m_areRowsRead || failWith(failure, m_reason);

        // Whatever the file holds becomes 8-bit RGBA.
        constexpr png_uint_32 kOpaque = 0xff;
        png_set_expand(m_png);
        png_set_strip_16(m_png);
        png_set_gray_to_rgb(m_png);
        png_set_filler(m_png, kOpaque, PNG_FILLER_AFTER);
        const int passes = png_set_interlace_handling(m_png);
        png_read_update_info(m_png, m_info);
        if (png_get_rowbytes(m_png, m_info) != static_cast<std::size_t>(image.getWidth()) * sizeof(Rgba)) {
            png_error(m_png, "its rows do not become RGBA");
        }
        m_height = png_get_image_height(m_png, m_info);
        m_isReadingRows = true;
        // Each pass of an interlaced file fills in more of every row.
        for (int pass = 0; pass < passes; ++pass) {
            for (int y = 0; y < image.getHeight(); ++y) {
                png_read_row(m_png, reinterpret_cast<png_bytep>(image.row(y).data()), nullptr);
            }
        }
        return true;
    }

private:
    /// Hands libpng the bytes in memory or of the file, failing the read as they end. Once the last row is read, libpng
    /// would go on to inflate whatever picture data the file has left, however much that is: the read stops there.
    static void read(png_structp png, png_bytep into, std::size_t count) {
        auto* decoder = static_cast<PngDecoder*>(png_get_io_ptr(png));
        const bool isInterlaced = png_get_interlace_type(png, decoder->m_info) != PNG_INTERLACE_NONE;
        // After the last row of an interlaced file, the pass is past the seven; of another, the row is past the last.
        constexpr int kPasses = 7;
        decoder->m_areRowsRead =
            decoder->m_isReadingRows && (isInterlaced ? png_get_current_pass_number(png) >= kPasses
                                                      : png_get_current_row_number(png) >= decoder->m_height);
        if (decoder->m_areRowsRead) png_error(png, "its rows are read");
        if (decoder->m_file) {
            if (std::fread(into, 1, count, decoder->m_file) != count) png_error(png, "the file ends early");
            return;
        }
        if (decoder->m_rest.size() < count) png_error(png, "the file ends early");
        std::memcpy(into, decoder->m_rest.data(), count);
        decoder->m_rest.remove_prefix(count);
    }

    [[noreturn]] static void fail(png_structp png, png_const_charp reason) {
        auto* decoder = static_cast<PngDecoder*>(png_get_error_ptr(png));
        std::strncpy(decoder->m_reason, reason, sizeof decoder->m_reason - 1);
        png_longjmp(png, 1);
    }

    /// A warning is about something that libpng has mended or skipped.
    static void ignoreWarning(png_structp, png_const_charp) {}

    static bool failWith(std::string& failure, const char* reason) {
        failure = reason;
        return false;
    }

    static constexpr std::size_t kLongestReason = 128;

    std::string_view m_rest;
    std::FILE* m_file;
    png_structp m_png = nullptr;
    png_infop m_info = nullptr;
    char m_reason[kLongestReason] = "";
    png_uint_32 m_height = 0;
    bool m_isReadingRows = false;
    bool m_areRowsRead = false;
};

}  // namespace

std::unique_ptr<PictureFormatDecoder> makePngDecoder(std::string_view bytes, std::FILE* file) {
    return std::make_unique<PngDecoder>(bytes, file);
}

}  // namespace engine
