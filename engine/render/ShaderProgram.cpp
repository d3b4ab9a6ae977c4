/*
 * Builds one OpenGL program from the two shaders below and draws interleaved vertices with it. The
 * constructor fixes the attribute numbers, and draw uses the same numbers to point each attribute
 * into the vertex array. Both need a current OpenGL context.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>
#include <fmt/core.h>

#include <stdexcept>

namespace engine {
namespace {

enum Attribute : GLuint { kPosition, kTexCoord, kColor };

constexpr const char* kVertexShader = R"(
    attribute vec4 position;
    attribute vec2 texCoord;
    attribute vec4 color;
    varying vec2 place;
    varying vec4 tint;

    void main() {
        gl_Position = position;
        place = texCoord;
        tint = color;
    })";

// The program never sets `picture`, so it keeps its initial value of 0 and samples texture unit 0.
constexpr const char* kFragmentShader = R"(
    #ifdef GL_FRAGMENT_PRECISION_HIGH
    precision highp float;
    precision highp sampler2D;
    #else
    precision mediump float;
    #endif
    uniform sampler2D picture;
    varying vec2 place;
    varying vec4 tint;

    void main() {
        gl_FragColor = texture2D(picture, place) * tint;
    })";

void attach(GLuint program, GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // An attached shader is only marked for deletion here, and goes once the program is deleted.
    glDeleteShader(shader);
}

void feed(Attribute attribute, GLint count, GLenum type, const void* first) {
    glEnableVertexAttribArray(attribute);
    // Bytes are normalised, so a colour value of 255 reaches the shader as 1.0. The stride of a
    // whole Vertex steps over the other fields.
    glVertexAttribPointer(attribute, count, type, type == GL_UNSIGNED_BYTE, sizeof(Vertex), first);
}

}  // namespace

ShaderProgram::ShaderProgram() : m_name(glCreateProgram()) {
    attach(m_name, GL_VERTEX_SHADER, kVertexShader);
    attach(m_name, GL_FRAGMENT_SHADER, kFragmentShader);
    // Bound locations take effect at the next link, so these calls come before it.
    glBindAttribLocation(m_name, kPosition, "position");
    glBindAttribLocation(m_name, kTexCoord, "texCoord");
    glBindAttribLocation(m_name, kColor, "color");
    glLinkProgram(m_name);

    GLint isLinked = GL_FALSE;
    glGetProgramiv(m_name, GL_LINK_STATUS, &isLinked);
    if (isLinked) return;

    char message[512] = "";
    glGetProgramInfoLog(m_name, sizeof message, nullptr, message);
    // The destructor does not run when a constructor throws, so the program is deleted here.
    glDeleteProgram(m_name);
    throw std::runtime_error(fmt::format("the shaders cannot be built: {}", message));
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(m_name);
}

void ShaderProgram::draw(std::span<const Vertex> vertices) const {
    glUseProgram(m_name);
    // The span must hold at least one vertex, as front() is taken. These are addresses in the
    // caller's memory, which OpenGL reads as such only while no array buffer is bound.
    feed(kPosition, 2, GL_FLOAT, &vertices.front().position);
    feed(kTexCoord, 2, GL_FLOAT, &vertices.front().texCoord);
    feed(kColor, 4, GL_UNSIGNED_BYTE, &vertices.front().color);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
}

}  // namespace engine
