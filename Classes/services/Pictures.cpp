#include "services/Pictures.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/PictureDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

/// The longest reason for a refusal that the log takes from a decoder.
constexpr std::size_t kMostLoggedReasonBytes = 200;

std::optional<Image> Refuse(std::string_view reason) {
    logWarning("A picture from outside is refused: {}", escapeForLog(reason, kMostLoggedReasonBytes));
    return std::nullopt;
}

}  // namespace

std::optional<Image> DecodePicture(std::string_view bytes) {
    try {
        PictureDecoder decoder(bytes);
        const std::optional<PictureHeader> header = decoder.readHeader();
        if (!header) return Refuse(decoder.getFailure());
        if (header->width > kMostPictureSide || header->height > kMostPictureSide) {
            logWarning("A {} of {} x {} pixels is refused: it has more than {} on a side", nameOf(header->format),
                       header->width, header->height, kMostPictureSide);
            return std::nullopt;
        }
        std::optional<Image> image = decoder.decode();
        if (!image) return Refuse(decoder.getFailure());
        return image;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

Sprite* SpriteFromPicture(std::string_view bytes, std::string_view key) {
    std::optional<Image> image = DecodePicture(bytes);
    if (!image) return nullptr;
    return Sprite::createWithTexture(TextureCache::instance().addPicture(std::move(*image), key));
}
