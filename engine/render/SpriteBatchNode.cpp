/*
 * Makes a node that keeps a reference to one texture, given or fetched by file name, and reserves
 * room for its children.
 */
#include "engine/render/SpriteBatchNode.h"

#include <algorithm>

#include "engine/render/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(std::string_view file, int capacity) {
    return createWithTexture(TextureCache::instance().addImage(file), capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, int capacity) {
    return makeAutoreleased<SpriteBatchNode>(texture, capacity);
}

SpriteBatchNode::SpriteBatchNode(Texture* texture, int capacity) : m_texture(texture) {
    // A negative capacity is taken as zero.
    reserveChildren(std::max(capacity, 0));
}

}  // namespace engine
