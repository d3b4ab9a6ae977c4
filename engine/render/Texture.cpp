/*
 * Gives a texture its size at once and a painter for its pixels, which either copies an image held
 * in memory or loads the file at each call.
 */
#include "engine/render/Texture.h"

#include <string>

namespace engine {

Texture* Texture::createWithImage(Image image) {
    // Read before the capture below moves the image away.
    const Size size = image.getSize();
    return makeAutoreleased<Texture>(size, [image = std::move(image)] { return image; });
}

RefPtr<Texture> Texture::fromFile(std::string_view file, Size size) {
    return make<Texture>(size, [file = std::string(file)] { return Image::load(file).value_or(Image()); });
}

Rect Texture::toTexCoords(const Rect& rect) const {
    if (m_size.width <= 0 || m_size.height <= 0) return {};
    // In a 64 x 64 texture, x 32 and width 16 become 0.5 and 0.25.
    return {rect.origin.x / m_size.width, rect.origin.y / m_size.height, rect.size.width / m_size.width,
            rect.size.height / m_size.height};
}

std::size_t Texture::getHeldBytes() const {
    // Most textures have a pixel to a point.
    return static_cast<std::size_t>(m_size.width) * static_cast<std::size_t>(m_size.height) * sizeof(Rgba);
}

void Texture::repaint(Painter painter) {
    m_painter = std::move(painter);
    ++m_paintCount;
}

}  // namespace engine
