#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

/// A texture that shows a node on a plain background. The node is drawn into it once, when the texture itself is first
/// drawn, so it should be a node made for the purpose that nothing changes afterwards.
class RenderTexture : public Texture {
public:
    /// `content` is placed from the texture's lower left corner, and may be null.
    static RenderTexture* create(int width, int height, Node* content, Rgba background = {});

    RenderTexture(int width, int height, Node* content, Rgba background);

    Node* getContent() const { return m_content; }

private:
    RefPtr<Node> m_content;
};

}  // namespace engine
