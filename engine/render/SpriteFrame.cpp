/*
 * Makes a frame from a rectangle of a picture fetched through the texture cache.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(std::string_view file, const Rect& rect) {
    return makeAutoreleased<SpriteFrame>(TextureCache::instance().addImage(file), rect);
}

}  // namespace engine
