#include "services/Pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

using namespace std::string_view_literals;

struct PictureSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// The number of `length` bytes at `offset`, most significant first; 0 past the end.
std::uint32_t BigEndianAt(std::string_view bytes, std::size_t offset, std::size_t length) {
    if (offset > bytes.size() || bytes.size() - offset < length) return 0;
    std::uint32_t value = 0;
    for (const char byte : bytes.substr(offset, length)) {
        value = value << 8 | static_cast<std::uint8_t>(byte);
    }
    return value;
}

/// The size in the header chunk, which every PNG file starts with.
std::optional<PictureSize> PngSize(std::string_view bytes) {
    constexpr auto kStart = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"sv;
    if (!bytes.starts_with(kStart)) return std::nullopt;
    constexpr std::size_t kSideBytes = 4;
    return PictureSize{BigEndianAt(bytes, kStart.size(), kSideBytes),
                       BigEndianAt(bytes, kStart.size() + kSideBytes, kSideBytes)};
}

/// The size in the first frame header of a JPEG file, which comes before any of its pixels.
std::optional<PictureSize> JpegSize(std::string_view bytes) {
    constexpr std::uint8_t kMarkerStart = 0xff;
    constexpr std::uint8_t kFirstFrame = 0xc0;
    constexpr std::uint8_t kLastFrame = 0xcf;
    // Markers in the range of frame headers that are none.
    constexpr std::array<std::uint8_t, 3> kNotFrames{0xc4, 0xc8, 0xcc};
    // Markers without a length: restarts, the start and the end of the image, and a temporary one.
    constexpr std::uint8_t kFirstStandalone = 0xd0;
    constexpr std::uint8_t kImageEnd = 0xd9;
    constexpr std::uint8_t kTemporary = 0x01;
    constexpr std::uint8_t kScanStart = 0xda;
    // A marker is two bytes, and a segment's length, which counts itself, two more.
    constexpr std::size_t kMarkerBytes = 2;
    constexpr std::uint32_t kLengthBytes = 2;
    const auto isFrame = [&](std::uint8_t marker) {
        return marker >= kFirstFrame && marker <= kLastFrame &&
               std::ranges::find(kNotFrames, marker) == kNotFrames.end();
    };
    const auto hasLength = [&](std::uint8_t marker) {
        return marker != kTemporary && (marker < kFirstStandalone || marker > kImageEnd);
    };

    if (!bytes.starts_with("\xff\xd8"sv)) return std::nullopt;
    // Each step moves on, so the loop ends with the bytes.
    for (std::size_t at = kMarkerBytes; at + 1 < bytes.size();) {
        if (static_cast<std::uint8_t>(bytes[at]) != kMarkerStart) return std::nullopt;
        const auto marker = static_cast<std::uint8_t>(bytes[at + 1]);
        at += kMarkerBytes;
        if (marker == kMarkerStart) {
            --at;  // padding before a marker
        } else if (isFrame(marker)) {
            // After the segment's length and the sample precision: the height, then the width.
            constexpr std::size_t kHeightAt = 3;
            constexpr std::size_t kWidthAt = 5;
            constexpr std::size_t kSideBytes = 2;
            return PictureSize{BigEndianAt(bytes, at + kWidthAt, kSideBytes),
                               BigEndianAt(bytes, at + kHeightAt, kSideBytes)};
        } else if (marker == kScanStart || marker == kImageEnd) {
            return std::nullopt;
        } else if (hasLength(marker)) {
            at += std::max(BigEndianAt(bytes, at, kLengthBytes), kLengthBytes);
        }
    }
    return std::nullopt;
}

bool IsOfUsableSize(std::string_view bytes) {
    std::optional<PictureSize> size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    if (!size) return false;
    const bool isUsable = size->width <= kMostPictureSide && size->height <= kMostPictureSide;
    if (!isUsable) {
        logWarning("A picture of {} x {} pixels is refused: it has more than {} on a side", size->width, size->height,
                   kMostPictureSide);
    }
    return isUsable;
}

}  // namespace

std::optional<Image> DecodePicture(std::string_view bytes) {
    if (!IsOfUsableSize(bytes)) return std::nullopt;
    try {
        return Image::decode(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Sprite* SpriteFromPicture(std::string_view bytes, std::string_view key) {
    std::optional<Image> image = DecodePicture(bytes);
    if (!image) return nullptr;
    return Sprite::createWithTexture(TextureCache::instance().addPicture(std::move(*image), key));
}
