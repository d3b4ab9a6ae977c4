#include "engine/render/GpuTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace engine {
namespace {

/// What every OpenGL ES 2 context allows, should the query for its own limit fail.
constexpr int kLeastSideLimit = 64;

/// Each pixel is the mean of the four that lie nearest to its place in `image`.
Image halve(const Image& image) {
    Image half((image.getWidth() + 1) / 2, (image.getHeight() + 1) / 2);
    // In 64 bits, since the products pass the range of an int on a side of some 46,000 pixels.
    const auto pairFor = [](int index, int halfSide, int side) {
        const std::int64_t offset = (2 * std::int64_t{index} + 1) * side - halfSide;
        const int first = static_cast<int>(std::max<std::int64_t>(offset, 0) / (2 * std::int64_t{halfSide}));
        return std::pair(first, std::min(first + 1, side - 1));
    };
    for (int y = 0; y < half.getHeight(); ++y) {
        const auto [upper, lower] = pairFor(y, half.getHeight(), image.getHeight());
        for (int x = 0; x < half.getWidth(); ++x) {
            const auto [left, right] = pairFor(x, half.getWidth(), image.getWidth());
            const Rgba four[] = {image.at(left, upper), image.at(right, upper), image.at(left, lower),
                                 image.at(right, lower)};
            const auto mean = [&four](std::uint8_t Rgba::*channel) {
                return static_cast<std::uint8_t>(
                    (four[0].*channel + four[1].*channel + four[2].*channel + four[3].*channel + 2) / 4);
            };
            half.row(y)[x] = {mean(&Rgba::r), mean(&Rgba::g), mean(&Rgba::b), mean(&Rgba::a)};
        }
    }
    return half;
}

}  // namespace

GpuTexture::GpuTexture(Image image) {
    if (image.pixels().empty()) image = Image(1, 1);
    // What the context refuses would be drawn as nothing at all.
    while (std::max(image.getWidth(), image.getHeight()) > getLargestSide()) {
        image = halve(image);
    }
    m_coverage = Coverage(image);
    if (!m_coverage.isOpaque()) {
        for (Rgba& pixel : image.pixels()) {
            pixel = premultiplied(pixel);
        }
    }
    upload(image);
}

int GpuTexture::getLargestSide() {
    static const int largest = [] {
        GLint side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        return std::max<int>(side, kLeastSideLimit);
    }();
    return largest;
}

void GpuTexture::upload(const Image& image) {
    m_width = image.getWidth();
    m_height = image.getHeight();
    glGenTextures(1, &m_name);
    bind();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
}

GpuTexture::~GpuTexture() {
    glDeleteTextures(1, &m_name);
}

GpuTexture& GpuTexture::getHalved() {
    if (m_halved) return *m_halved;

    // Not left to the GPU: Mesa's software renderer stalls in every frame that samples a texture it has drawn into.
    Image image(m_width, m_height);
    whileAttached([&] { glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data()); });
    m_halved.reset(new GpuTexture());
    m_halved->upload(halve(image));
    return *m_halved;
}

void GpuTexture::bind() const {
    glBindTexture(GL_TEXTURE_2D, m_name);
}

void GpuTexture::drawInto(const std::function<void()>& draw) {
    m_coverage = Coverage();
    whileAttached(draw);
}

void GpuTexture::whileAttached(const std::function<void()>& work) const {
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    work();
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace engine
