#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/render/PictureWanted.h"
#include "engine/render/Texture.h"

namespace engine {

/// A picture kept with no more pixels than it was first shown on, as a picture from outside is, which is made again,
/// larger, when it is shown on more: when its window grows, or it is drawn larger. It is made up to its own size, and
/// shows the pixels it has until the larger ones come. Its size in points stays that of the first image.
class GrowingTexture : public Texture {
public:
    using Made = std::function<void(std::optional<Image> image)>;
    /// Makes the picture again, in a later frame, at no more than `mostPixels` across and down, keeping its shape, and
    /// hands it to `made`: nothing when it cannot be had, or when `isPictureWanted` says, as its turn comes, that the
    /// texture is gone.
    using Remaker = std::function<void(Size mostPixels, Made made, IsPictureWanted isPictureWanted)>;

    /// `image` was made at no more than `asked` pixels across and down. `keptBytes` is what `remake` keeps to make the
    /// picture again, such as its file.
    GrowingTexture(Image image, Size asked, Remaker remake, std::size_t keptBytes);

    void showAt(Size pixels) override;
    std::size_t getHeldBytes() const override;

private:
    void take(std::optional<Image> image, Size asked);
    void show(std::shared_ptr<const Image> image, Size asked);

    Remaker m_remake;
    std::size_t m_keptBytes;
    /// Across and down, as it has them now.
    Size m_pixels;
    bool m_isBeingMade = false;
};

}  // namespace engine
