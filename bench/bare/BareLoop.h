#pragma once

#include <GLES2/gl2.h>

#include <filesystem>
#include <vector>

/// The yardstick: the least that OpenGL ES 2 must do for a picture like the game's. It draws the background with no
/// clearing and no blending, and then all its quads in one call. It needs a current context for the whole of its life.
class BareLoop {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    /// Takes its background from the baked pack. Throws std::runtime_error when that cannot be read.
    explicit BareLoop(const std::filesystem::path& buildFolder);

    /// Of the quads, `bubbles` are as large as a bubble and the rest only as large as an aim dot.
    void Draw(int quads, int bubbles);

private:
    struct Vertex {
        float x, y, u, v;
    };

    void AddQuad(float left, float top, float width, float height);
    void DrawQuads(GLuint texture);

    GLuint m_program;
    GLuint m_background;
    GLuint m_disc;
    std::vector<Vertex> m_vertices;
};
