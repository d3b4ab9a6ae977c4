#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

enum class PictureFormat { Png, Jpeg };

class PictureFormatDecoder;

std::string_view nameOf(PictureFormat format);

/// What a picture file says of itself, as its own decoder reads it.
struct PictureHeader {
    PictureFormat format = PictureFormat::Png;
    int width = 0;
    int height = 0;
};

/// Decodes one PNG or JPEG file, with that format's own library and no other, chosen by the file's first bytes. The
/// header is read first, by the same decoder that then decodes the pixels, so that a caller can check the size between
/// the two and what it checked is what gets decoded. The work of a decode is bounded too, to about what a sound file of
/// its size costs: a JPEG file may hold no more than kMostScans scans, nor scans whose work adds up to more than a few
/// passes over all its blocks, nor a sequential one more scans than components, and is not taken arithmetic-coded; a
/// PNG file is read no further than its last row.
class PictureDecoder {
public:
    /// More than any encoder writes (ten or so are usual), and few enough that even empty scans over the largest
    /// picture take a fraction of a second.
    static constexpr int kMostScans = 256;

    /// Decodes bytes in memory, which must outlive the decoder.
    explicit PictureDecoder(std::string_view bytes);
    /// Decodes a file, of which it reads only what each step needs.
    explicit PictureDecoder(const std::filesystem::path& file);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    /// The format that the first bytes announce; nothing when they are no PNG or JPEG file.
    static std::optional<PictureFormat> formatOf(std::string_view bytes);

    /// Nothing, with a reason, when the bytes are no PNG or JPEG file or its header is malformed.
    std::optional<PictureHeader> readHeader();
    /// The picture whose header was read; nothing, with a reason, when its pixels cannot be decoded.
    std::optional<Image> decode();

    /// Why the last step failed, in the decoder's words.
    const std::string& getFailure() const { return m_failure; }

private:
    struct CloseFile {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void choose(std::optional<PictureFormat> format, std::string_view bytes, std::FILE* file);

    std::unique_ptr<std::FILE, CloseFile> m_file;
    std::unique_ptr<PictureFormatDecoder> m_format;
    std::optional<PictureHeader> m_header;
    std::string m_failure;
};

}  // namespace engine
