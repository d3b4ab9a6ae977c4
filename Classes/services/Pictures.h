#pragma once

#include <optional>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {
class Sprite;
}

// Pictures that come from outside the game, as the bytes of an image file.

/// Nothing when the bytes are no picture.
std::optional<engine::Image> DecodePicture(std::string_view bytes);

/// An autoreleased sprite of the picture, whose texture stays cached under `key`; a texture that is already there is
/// shown instead. Null when the bytes are no picture.
engine::Sprite* SpriteFromPicture(std::string_view bytes, std::string_view key);
