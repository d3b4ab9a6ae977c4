/*
 * Draws a frame in two draw calls, from one shader program, a background texture and a white disc
 * made in memory. AddQuad turns pixel rectangles into vertices gathered in m_vertices; DrawQuads
 * then sends the whole batch with one texture and empties it. The constructor sets the blend
 * function once, and Draw only switches blending off for the background and on for the discs.
 */
#include "bench/bare/BareLoop.h"

#include <SDL_image.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr const char* kBackgroundFile = "resources-high/level-bg.png";
constexpr int kColumns = 11;
constexpr int kRows = 18;
constexpr float kBubbleWidth = BareLoop::kWidth / (kColumns + 0.5f);
constexpr float kDotWidth = kBubbleWidth / 5;

constexpr const char* kVertexShader = R"(
    attribute vec4 corner;
    varying vec2 place;
    void main() {
        gl_Position = vec4(corner.xy, 0, 1);
        place = corner.zw;
    })";

constexpr const char* kFragmentShader = R"(
    precision highp float;
    uniform highp sampler2D picture;
    varying vec2 place;
    void main() { gl_FragColor = texture2D(picture, place); })";

GLuint MakeProgram() {
    const GLuint program = glCreateProgram();
    for (const GLenum kind : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER}) {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, kind == GL_VERTEX_SHADER ? &kVertexShader : &kFragmentShader, nullptr);
        glCompileShader(shader);
        glAttachShader(program, shader);
    }
    // A location takes effect only when bound before linking. DrawQuads feeds attribute 0.
    glBindAttribLocation(program, 0, "corner");
    glLinkProgram(program);

    GLint isLinked = GL_FALSE;
    // A shader that failed to compile makes the link fail too, so this one check covers both
    // stages.
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) throw std::runtime_error("the bare loop's shaders cannot be built");
    return program;
}

GLuint MakeTexture(GLint format, int width, int height, const void* pixels) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No mipmaps are uploaded, so the default minifying filter would leave the texture incomplete.
    // ES 2 also demands clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, format, width, height, 0, format, GL_UNSIGNED_BYTE, pixels);
    return texture;
}

GLuint LoadTexture(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (!surface) throw std::runtime_error(SDL_GetError());
    const GLint format = surface->format->BytesPerPixel == 3 ? GL_RGB : GL_RGBA;
    const GLuint texture = MakeTexture(format, surface->w, surface->h, surface->pixels);
    SDL_FreeSurface(surface);
    return texture;
}

GLuint MakeDisc() {
    constexpr int kRadius = 32;
    std::vector<std::uint32_t> pixels;
    for (int y = -kRadius; y < kRadius; ++y) {
        for (int x = -kRadius; x < kRadius; ++x) {
            // All ones and zero read the same in any byte order, and both are already
            // premultiplied, as the blend function expects.
            pixels.push_back(std::hypot(x, y) < kRadius ? 0xffffffff : 0);
        }
    }
    return MakeTexture(GL_RGBA, 2 * kRadius, 2 * kRadius, pixels.data());
}

}  // namespace

BareLoop::BareLoop(const std::filesystem::path& buildFolder)
    : m_program(MakeProgram()), m_background(LoadTexture(buildFolder / kBackgroundFile)), m_disc(MakeDisc()) {
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

void BareLoop::Draw(int quads, int bubbles) {
    glUseProgram(m_program);
    glDisable(GL_BLEND);
    AddQuad(0, 0, kWidth, kHeight);
    DrawQuads(m_background);

    glEnable(GL_BLEND);
    for (int quad = 0; quad < quads; ++quad) {
        const float side = quad < bubbles ? kBubbleWidth : kDotWidth;
        // The grid wraps after 11 * 18 = 198 quads: quad 25 goes to column 3, row 2, and quad 200
        // lands on quad 2.
        AddQuad(quad % kColumns * kBubbleWidth, quad / kColumns % kRows * kBubbleWidth, side, side);
    }
    DrawQuads(m_disc);
}

void BareLoop::AddQuad(float left, float top, float width, float height) {
    constexpr float kCorners[][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 1}, {1, 0}, {0, 0}};
    for (const auto [u, v] : kCorners) {
        // Pixels count down from the top but clip space counts up, so y is flipped: the
        // background's corner at (720, 1280) becomes (1, -1).
        m_vertices.push_back({(left + u * width) * 2 / kWidth - 1, 1 - (top + v * height) * 2 / kHeight, u, v});
    }
}

void BareLoop::DrawQuads(GLuint texture) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnableVertexAttribArray(0);
    // With no buffer bound, this is a plain pointer into the vector, which must stay unchanged
    // until the draw call has read it.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), m_vertices.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(m_vertices.size()));
    m_vertices.clear();
}
