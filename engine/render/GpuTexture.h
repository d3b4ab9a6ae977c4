#pragma once

#include <functional>

#include "engine/render/Coverage.h"

namespace engine {

constexpr Rgba premultiplied(Rgba color) {
    const auto scale = [&](int channel) {
        return static_cast<std::uint8_t>((channel * color.a + kOpaque / 2) / kOpaque);
    };
    return {scale(color.r), scale(color.g), scale(color.b), color.a};
}

/// A picture in the memory of the current OpenGL context, with its colours multiplied by its opacity so that filtering
/// leaves no dark or coloured fringes.
class GpuTexture {
public:
    explicit GpuTexture(Image image);
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    float getPixelCount() const { return m_pixelCount; }
    Coverage& getCoverage() { return m_coverage; }

    /// With `shrunk`, smaller copies are sampled. They are made when first needed, which for most textures is never.
    void bind(bool shrunk);

    /// Sends what `draw` draws into this texture.
    void drawInto(const std::function<void()>& draw);

private:
    unsigned m_name = 0;
    float m_pixelCount = 0;
    Coverage m_coverage;
    bool m_hasMipmaps = false;
    bool m_usesMipmaps = false;
};

}  // namespace engine
