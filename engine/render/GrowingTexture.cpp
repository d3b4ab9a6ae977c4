#include "engine/render/GrowingTexture.h"

#include <cmath>

namespace engine {
namespace {

/// A picture shown this many pixels larger than it is, as rounding may, is not made again.
constexpr float kPixelsOfRounding = 1;

/// Whether a picture made at no more than `asked` pixels came at its own size: a smaller one would touch a bound.
bool isAtItsOwnSize(const Image& image, Size asked) {
    return static_cast<float>(image.getWidth()) < asked.width - kPixelsOfRounding &&
           static_cast<float>(image.getHeight()) < asked.height - kPixelsOfRounding;
}

}  // namespace

GrowingTexture::GrowingTexture(Image image, Size asked, Remaker remake, std::size_t keptBytes)
    : Texture(image.getSize(), {}), m_remake(std::move(remake)), m_keptBytes(keptBytes) {
    show(std::make_shared<const Image>(std::move(image)), asked);
}

void GrowingTexture::showAt(Size pixels) {
    if (!canGrow() || m_isBeingMade || !m_remake) return;
    if (pixels.width <= m_pixels.width + kPixelsOfRounding && pixels.height <= m_pixels.height + kPixelsOfRounding) {
        return;
    }
    m_isBeingMade = true;
    const Size asked(std::ceil(pixels.width), std::ceil(pixels.height));
    const WeakPtr<GrowingTexture> self(this);
    m_remake(
        asked,
        [self, asked](std::optional<Image> image) {
            if (GrowingTexture* texture = self.get()) texture->take(std::move(image), asked);
        },
        [self] { return self.get() != nullptr; });
}

std::size_t GrowingTexture::getHeldBytes() const {
    return static_cast<std::size_t>(m_pixels.width) * static_cast<std::size_t>(m_pixels.height) * sizeof(Rgba) +
           m_keptBytes;
}

void GrowingTexture::take(std::optional<Image> image, Size asked) {
    m_isBeingMade = false;
    // A picture that cannot be made again (refused, or with no room to decode it) or comes no larger is kept as it
    // is.
    if (!image || (image->getSize().width <= m_pixels.width && image->getSize().height <= m_pixels.height)) {
        setCanGrow(false);
        return;
    }
    show(std::make_shared<const Image>(std::move(*image)), asked);
}

void GrowingTexture::show(std::shared_ptr<const Image> image, Size asked) {
    m_pixels = image->getSize();
    setCanGrow(!isAtItsOwnSize(*image, asked));
    repaint([image = std::move(image)] { return *image; });
}

}  // namespace engine
