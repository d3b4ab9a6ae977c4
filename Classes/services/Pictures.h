#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/PictureWanted.h"

namespace engine {
class Sprite;
}

// Pictures that come from outside the game, as the bytes of an image file. Only PNG and JPEG files are taken, each by
// its own decoder, since their headers tell the size before anything is decoded: a few kilobytes can claim more
// pixels than there is memory.

/// More than a profile picture or an offer's picture ever needs, and few enough to download at once.
inline constexpr std::size_t kMostPictureBytes = std::size_t{2} << 20;
/// The most pixels on either side: no screen shows more, and a texture of this size is still one that every renderer
/// takes.
inline constexpr int kMostPictureSide = 2048;

/// The most pixels on either side of a picture that a row of a list shows, a friend's or one fetched by its address:
/// such a picture is drawn 0.06 of the screen's height tall at most (1/15 of it, less a margin), which is 115 pixels
/// at 1080 x 2400, 154 at 1440 x 3200 and 230 at 2160 x 3840. This leaves more than twice the last, and holds a
/// picture in a megabyte where one of the largest side taken would take sixteen.
inline constexpr int kMostShownPictureSide = 512;

using engine::IsPictureWanted;

/// Nothing, after a warning, when the bytes are no PNG or JPEG file, or one of more than kMostPictureSide pixels on a
/// side as its decoder reads the header, or one that its decoder cannot decode within its bounds.
std::optional<engine::Image> DecodePicture(std::string_view bytes);
/// The same, off the game thread, for a picture that may arrive while the game plays: however long it takes, the game
/// goes on, and the image comes scaled down, keeping its shape, to no more than `mostShown` pixels, as large as it is
/// shown at most. `callback` runs on the game thread in a later frame, after the same warning, unless the game shuts
/// down first. A picture that `isPictureWanted` no longer wants when its turn comes is not decoded, and its callback is
/// given nothing.
void DecodePictureLater(std::string bytes, engine::Size mostShown,
                        std::function<void(std::optional<engine::Image> image)> callback,
                        IsPictureWanted isPictureWanted = {});

/// Fetches the picture at `url` for a row of a list and decodes it as DecodePictureLater() does, scaled down to
/// kMostShownPictureSide. However many ask for it while it is under way, it is fetched and decoded once, and each of
/// them is answered in the same frame: with the image, or with null when it cannot be had, or nobody that asked wants
/// it any more. The bytes of a picture that nobody wanted when they came, or when its turn to be decoded came, are
/// kept undecoded, within a bound of their own, and decoded when it is next asked for, instead of being fetched again.
/// A picture refused for what it holds is answered with null at once from then on, without a fetch; one whose
/// request failed is fetched again when it is next asked for.
void FetchShownPicture(const std::string& url, std::function<void(const engine::Image* image)> callback,
                       IsPictureWanted isPictureWanted = {});
/// Forgets the pictures kept undecoded and those refused, so that tests in one process each start with none.
void ForgetKeptPictures();

/// An autoreleased sprite of the image, whose texture stays cached under `key` among the pictures from outside; a
/// texture that is already there is shown instead.
engine::Sprite* SpriteOfPicture(const engine::Image& image, std::string_view key);
