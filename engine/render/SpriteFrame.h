#pragma once

#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

/// A rectangle of a texture, measured from the texture's top left corner.
class SpriteFrame : public Object {
public:
    /// When the picture cannot be loaded the frame has no texture, and shows nothing.
    static SpriteFrame* create(std::string_view file, const Rect& rect);

    SpriteFrame(Texture* texture, const Rect& rect) : m_texture(texture), m_rect(rect) {}

    Texture* getTexture() const { return m_texture; }
    const Rect& getRect() const { return m_rect; }

private:
    RefPtr<Texture> m_texture;
    Rect m_rect;
};

}  // namespace engine
