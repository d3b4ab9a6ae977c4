#pragma once

#include <cstdint>
#include <functional>
#include <memory>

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
    /// A picture larger than the context allows is halved until it fits.
    explicit GpuTexture(Image image);
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    /// The context's limit on the width and the height of a texture.
    static int getLargestSide();

    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    float getPixelCount() const { return static_cast<float>(std::int64_t{m_width} * m_height); }
    Coverage& getCoverage() { return m_coverage; }

    /// A copy of half the width and height, made when it is first asked for. Such copies stand in for mipmaps, which
    /// plain OpenGL ES 2 lacks for most sizes.
    GpuTexture& getHalved();

    void bind() const;

    /// Sends what `draw` draws into this texture.
    void drawInto(const std::function<void()>& draw);

private:
    GpuTexture() = default;
    void upload(const Image& image);
    void whileAttached(const std::function<void()>& work) const;

    unsigned m_name = 0;
    int m_width = 0;
    int m_height = 0;
    Coverage m_coverage;
    std::unique_ptr<GpuTexture> m_halved;
};

}  // namespace engine
