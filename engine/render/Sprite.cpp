/*
 * Ties a rectangle of a texture to a node and draws it as one quad. The factories that take a
 * picture make an empty sprite and pass it to an init function, which leads to the one that takes
 * a texture and a rectangle. There the texture, its coordinates and the content size are set
 * together. Drawing uses the stored coordinates with the present content size, so resizing the
 * node stretches the picture.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/TextLimits.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() {
    return makeAutoreleased<Sprite>();
}

Sprite* Sprite::create(std::string_view file) {
    return createWithTexture(TextureCache::instance().addImage(file));
}

Sprite* Sprite::create(std::string_view file, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithTexture(texture, texture ? texture->getRect() : Rect());
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    Sprite* sprite = create();
    sprite->initWithTexture(texture, rect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrame(frame);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(std::string_view name) {
    Sprite* sprite = create();
    sprite->initWithSpriteFrameName(name);
    return sprite;
}

bool Sprite::initWithFile(std::string_view file) {
    return initWithTexture(TextureCache::instance().addImage(file));
}

bool Sprite::initWithFile(std::string_view file, const Rect& rect) {
    return initWithTexture(TextureCache::instance().addImage(file), rect);
}

bool Sprite::initWithTexture(Texture* texture) {
    return texture && initWithTexture(texture, texture->getRect());
}

// A null texture is stored too, which empties the sprite but still gives it the rectangle's size.
// The overload without a rectangle changes nothing on null.
bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    // The texture is set first, because setTextureRect works out the coordinates from it.
    m_texture = texture;
    setTextureRect(rect);
    return texture != nullptr;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    return frame && initWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::initWithSpriteFrameName(std::string_view name) {
    SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrame(name);
    if (!frame) logError("{}: no such frame in the loaded sprite sheets", escapeForLog(name));
    return initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    initWithSpriteFrame(frame);
}

bool Sprite::isShowing(const SpriteFrame* frame) const {
    // Frames are compared by texture and rectangle, so two frame objects with equal values both
    // count as shown.
    return frame && frame->getTexture() == m_texture && frame->getRect() == m_textureRect;
}

void Sprite::setTexture(Texture* texture) {
    if (!m_texture) {
        initWithTexture(texture);
    } else if (texture) {
        // m_texCoords stays as worked out from the earlier texture, so the new one is sampled at
        // the same coordinates whatever its size.
        m_texture = texture;
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    m_textureRect = rect;
    if (m_texture) m_texCoords = m_texture->toTexCoords(rect);
    setContentSize(rect.size);
}

Rect Sprite::findShownRect() const {
    const Rect whole({}, getContentSize());
    const Size points = m_texture ? m_texture->getContentSize() : Size();
    const bool hasArea = m_textureRect.size.width > 0 && m_textureRect.size.height > 0;
    // Returning here keeps the divisions below from dividing by zero.
    if (points.width <= 0 || points.height <= 0 || !hasArea) return whole;

    // A texture's pixels may be more or fewer than its points.
    const Image picture = m_texture->paint();
    // A texture 100 points wide that paints 200 pixels gives 2, so a rectangle at x = 10 begins at
    // pixel 20.
    const float pixelsPerPointX = static_cast<float>(picture.getWidth()) / points.width;
    const float pixelsPerPointY = static_cast<float>(picture.getHeight()) / points.height;
    const Rect region(m_textureRect.origin.x * pixelsPerPointX, m_textureRect.origin.y * pixelsPerPointY,
                      m_textureRect.size.width * pixelsPerPointX, m_textureRect.size.height * pixelsPerPointY);
    const std::optional<Rect> shown = picture.findShownPart(region);
    if (!shown) return whole;

    // From pixels measured down from the region's top to the content's points, measured up from its bottom.
    const float scaleX = whole.size.width / region.size.width;
    const float scaleY = whole.size.height / region.size.height;
    // In a region 100 pixels high from y = 0, a part at y = 10 that is 60 high leaves 100 - 70 =
    // 30 pixels below it. Shown 50 points high, that is 15 points.
    const float below = region.origin.y + region.size.height - (shown->origin.y + shown->size.height);
    return {(shown->origin.x - region.origin.x) * scaleX, below * scaleY, shown->size.width * scaleX,
            shown->size.height * scaleY};
}

void Sprite::draw(Canvas& canvas, const DrawState& state) {
    if (!m_texture) return;
    if (m_texture->canGrow()) tellShownPixels(canvas, state);
    canvas.drawQuad(m_texture, Blend::Alpha,
                    makeQuad(state.transform, {{}, getContentSize()}, state.tint(getColor()), m_texCoords));
}

void Sprite::tellShownPixels(const Canvas& canvas, const DrawState& state) {
    const Size content = getContentSize();
    // Written as a negation so that a NaN size returns here as well as a zero or negative one.
    if (!(m_textureRect.size.width > 0) || !(m_textureRect.size.height > 0)) return;
    // The pixels of the surface that one point of the texture covers, along each of its sides.
    const float pixels = canvas.getPixelsPerPoint();
    // The length of the transformed axis is its scale, whatever the rotation. With a scale of 2, a
    // content width of 50, a rectangle 100 wide and 2 pixels per point, this gives 2 * 50 / 100 *
    // 2 = 2.
    const float across = std::hypot(state.transform.xAxis.x, state.transform.xAxis.y) * content.width /
                         m_textureRect.size.width * pixels;
    const float down = std::hypot(state.transform.yAxis.x, state.transform.yAxis.y) * content.height /
                       m_textureRect.size.height * pixels;
    if (!std::isfinite(across) || !std::isfinite(down)) return;
    const Size whole = m_texture->getContentSize();
    // The size told is that of the whole texture, even when the sprite shows only a part: 256
    // points across at 2 pixels each make 512.
    m_texture->showAt({whole.width * across, whole.height * down});
}

}  // namespace engine
