#pragma once

#include <span>

#include "engine/scene/Canvas.h"

namespace engine {

/// The OpenGL program that draws tinted, textured triangles.
class ShaderProgram {
public:
    /// Throws std::runtime_error, with the compiler's message, when it cannot be built.
    ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    /// Draws with the bound texture. Positions run from -1 to 1 across the viewport, and colours are premultiplied.
    void draw(std::span<const Vertex> vertices) const;

private:
    unsigned m_name;
};

}  // namespace engine
