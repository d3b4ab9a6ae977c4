/*
 * Makes a texture whose painter gives only the plain background, with the size and colour copied
 * into it, and holds the content node beside it.
 */
#include "engine/render/RenderTexture.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height, Node* content, Rgba background) {
    return makeAutoreleased<RenderTexture>(width, height, content, background);
}

RenderTexture::RenderTexture(int width, int height, Node* content, Rgba background)
    : Texture(Size(static_cast<float>(width), static_cast<float>(height)),
              [=] { return Image(width, height, background); }),
      m_content(content) {}

}  // namespace engine
