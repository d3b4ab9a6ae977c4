#pragma once

#include <string_view>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// Groups nodes that show one texture, so that they follow each other in the drawing order and the batcher draws them
/// in one call. Children of any other texture work too, at the price of more calls.
class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    static SpriteBatchNode* create(std::string_view file, int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, int capacity = kDefaultCapacity);

    /// `capacity` is the number of children for which room is made at the start. It is no limit.
    SpriteBatchNode(Texture* texture, int capacity);

    Texture* getTexture() const { return m_texture; }

private:
    RefPtr<Texture> m_texture;
};

}  // namespace engine
