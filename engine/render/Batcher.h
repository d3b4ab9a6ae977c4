#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/scene/Canvas.h"

namespace engine {

class GpuTexture;
class ShaderProgram;

/// The canvas that draws with OpenGL ES 2. It leaves out what cannot be seen, and draws each run of quads that share a
/// texture and a blend mode in one call. It needs a current context for the whole of its life, so it is made after the
/// window and destroyed before it.
class Batcher : public Canvas {
public:
    /// Throws std::runtime_error when the shaders cannot be built.
    Batcher();
    ~Batcher() override;

    /// Clears the whole window to black, and maps a screen of `screen` points onto the pixels of `viewport`.
    void beginFrame(Size screen, const Rect& viewport);
    /// Draws what is still waiting.
    void endFrame();

    /// The viewport's pixels. Call it after endFrame(), and before the window presents them.
    Image readFrame() const;
    /// Since beginFrame().
    int getDrawCallCount() const { return m_drawCalls; }

    void drawQuad(Texture* texture, Blend blend, const Quad& quad) override;
    void drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices) override;
    void pushClip(const Rect& area) override;
    void popClip() override;

private:
    int m_drawCalls = 0;
};

}  // namespace engine
