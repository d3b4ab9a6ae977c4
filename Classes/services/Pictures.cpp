#include "services/Pictures.h"

#include <exception>

#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

using namespace engine;

std::optional<Image> DecodePicture(std::string_view bytes) {
    try {
        return Image::decode(bytes);
    } catch (const std::exception&) {
        // A few bytes can claim more pixels than there is memory for.
        return std::nullopt;
    }
}

Sprite* SpriteFromPicture(std::string_view bytes, std::string_view key) {
    std::optional<Image> image = DecodePicture(bytes);
    if (!image) return nullptr;
    return Sprite::createWithTexture(TextureCache::instance().addImage(std::move(*image), key));
}
