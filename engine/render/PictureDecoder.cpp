/*
 * Picks a PNG or JPEG decoder by the first bytes of the input and takes it through its two steps,
 * the header and then the pixels. A file that cannot be opened, an unknown format or a bad header
 * leaves its reason in m_failure and no decoder, so a later decode gives nothing. decode also
 * needs a header that was read, since the image is allocated from its size.
 */
#include "engine/render/PictureDecoder.h"

#include <array>

#include "engine/render/PictureFormatDecoder.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

constexpr auto kPngSignature = "\x89PNG\r\n\x1a\n"sv;
/// The start of the image, and the start of the marker that follows it.
constexpr auto kJpegSignature = "\xff\xd8\xff"sv;
constexpr std::size_t kLongestSignature = kPngSignature.size();

}  // namespace

std::string_view nameOf(PictureFormat format) {
    return format == PictureFormat::Png ? "PNG" : "JPEG";
}

PictureDecoder::PictureDecoder(std::string_view bytes) {
    choose(formatOf(bytes), bytes, nullptr);
}

PictureDecoder::PictureDecoder(const std::filesystem::path& file) : m_file(std::fopen(file.c_str(), "rb")) {
    if (!m_file) {
        m_failure = "the file cannot be opened";
        return;
    }
    std::array<char, kLongestSignature> start{};
    // A file shorter than the signature gives a smaller count, and only the bytes that were read
    // are compared.
    const std::size_t count = std::fread(start.data(), 1, start.size(), m_file.get());
    // The chosen decoder reads the file from its start, signature included.
    std::rewind(m_file.get());
    choose(formatOf({start.data(), count}), {}, m_file.get());
}

PictureDecoder::~PictureDecoder() = default;

std::optional<PictureFormat> PictureDecoder::formatOf(std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return PictureFormat::Png;
    if (bytes.starts_with(kJpegSignature)) return PictureFormat::Jpeg;
    return std::nullopt;
}

void PictureDecoder::choose(std::optional<PictureFormat> format, std::string_view bytes, std::FILE* file) {
    if (!format) {
        m_failure = "it is no PNG or JPEG file";
    } else if (*format == PictureFormat::Png) {
        m_format = makePngDecoder(bytes, file);
    } else {
        m_format = makeJpegDecoder(bytes, file, kMostScans);
    }
}

std::optional<PictureHeader> PictureDecoder::readHeader() {
    // A repeated call gives the stored header, or nothing after a failure, and does not run the
    // decoder's header step twice.
    if (!m_format || m_header) return m_header;
    PictureHeader header;
    if (!m_format->readHeader(header, m_failure)) {
        m_format.reset();
        return std::nullopt;
    }
    m_header = header;
    return m_header;
}

std::optional<Image> PictureDecoder::decode() {
    if (!m_format || !m_header) return std::nullopt;
    Image image(m_header->width, m_header->height);
    const bool decoded = m_format->readPixels(image, m_failure);
    // Each decoder reads its file once.
    m_format.reset();
    if (!decoded) return std::nullopt;
    return image;
}

}  // namespace engine
