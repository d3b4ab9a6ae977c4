#include "engine/render/GpuTexture.h"

#include <GLES2/gl2.h>

#include <utility>

namespace engine {
namespace {

/// Plain OpenGL ES 2 has mipmaps only for sides that are powers of two.
bool supportsMipmapsOfAnySize() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::string_view(extensions).find("GL_OES_texture_npot") != std::string_view::npos;
}

}  // namespace

GpuTexture::GpuTexture(Image image) {
    if (image.pixels().empty()) image = Image(1, 1);
    m_pixelCount = static_cast<float>(image.pixels().size());
    m_coverage = Coverage(image);
    if (!m_coverage.isOpaque()) {
        for (Rgba& pixel : image.pixels()) {
            pixel = premultiplied(pixel);
        }
    }

    glGenTextures(1, &m_name);
    glBindTexture(GL_TEXTURE_2D, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels().data());
}

GpuTexture::~GpuTexture() {
    glDeleteTextures(1, &m_name);
}

void GpuTexture::bind(bool shrunk) {
    static const bool canShrink = supportsMipmapsOfAnySize();

    glBindTexture(GL_TEXTURE_2D, m_name);
    if (!canShrink || shrunk == std::exchange(m_usesMipmaps, shrunk)) return;

    if (!std::exchange(m_hasMipmaps, true)) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrunk ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
}

void GpuTexture::drawInto(const std::function<void()>& draw) {
    m_coverage = Coverage();

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    draw();
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &framebuffer);
}

}  // namespace engine
