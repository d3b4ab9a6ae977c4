#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Canvas.h"

namespace engine {

class RenderTexture;

/// The canvas that draws with OpenGL ES 2. It leaves out what cannot be seen, and draws each run of quads that share a
/// texture in one call. It needs a current context for the whole of its life, so it is made after the window and
/// destroyed before it.
class Batcher : public Canvas {
public:
    /// Throws std::runtime_error when the shaders cannot be built.
    Batcher();

    /// Clears the whole window to black, and maps a screen of `screen` points onto the pixels of `viewport`.
    void beginFrame(Size screen, const Rect& viewport);
    /// Draws what is still waiting.
    void endFrame() { flush(); }

    /// The viewport's pixels. Call it after endFrame(), and before the window presents them.
    Image readFrame() const;
    /// Since beginFrame().
    int getDrawCallCount() const { return m_drawCalls; }
    int getTriangleCount() const { return m_triangles; }

    void drawQuad(Texture* texture, Blend blend, const Quad& quad) override;
    void drawTriangles(Texture* texture, Blend blend, std::span<const Vertex> vertices) override;
    void pushClip(const Rect& area) override;
    void popClip() override;
    float getPixelsPerPoint() const override { return pixelsPerPoint(m_target.screen, m_target.viewport.size); }
    int getLargestTextureSide() const override { return GpuTexture::getLargestSide(); }

private:
    /// Where the drawing goes: the window, or for a moment a texture.
    struct Target {
        Size screen;
        Rect viewport;
        /// From points to the square from -1 to 1.
        Transform projection;
        /// The whole screen, and then each narrower area.
        std::vector<Rect> clips;
    };

    /// The triangles that wait for the next draw call.
    struct Batch {
        std::vector<Vertex> vertices;
        GpuTexture* texture = nullptr;
        bool isOpaque = true;
        /// The pixels that the triangles cover, and the same with each counted as often as it wants the texture halved.
        float pixels = 0;
        float pixelHalvings = 0;

        /// How often to halve the texture to suit most of the pixels.
        int getHalvings() const { return pixels > 0 ? static_cast<int>(pixelHalvings / pixels + 0.5f) : 0; }
    };

    struct Upload {
        WeakPtr<Texture> source;
        std::unique_ptr<GpuTexture> texture;
        /// The source's paint count when it was uploaded.
        int paintCount = 0;
        int framesUnused = 0;
    };

    void freeUnusedUploads();
    bool canBeSeen(std::span<const Vertex> vertices) const;
    Quad onWholePixels(const Quad& quad, const GpuTexture& texture) const;
    GpuTexture& uploaded(Texture* texture);
    void renderContent(const RenderTexture& source, GpuTexture& texture);
    void append(GpuTexture& texture, Blend blend, std::span<const Vertex> triangles);
    void flush();
    void applyTarget() const;

    ShaderProgram m_program;
    /// Stands for "no texture".
    GpuTexture m_white;
    std::unordered_map<const Texture*, Upload> m_uploads;
    Target m_target;
    Batch m_batch;
    int m_drawCalls = 0;
    int m_triangles = 0;
};

}  // namespace engine
