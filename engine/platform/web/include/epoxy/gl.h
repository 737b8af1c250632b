#pragma once
// The browser build's stand-in for libepoxy: the renderer's GL 3.3 calls on WebGL2 through emscripten's
// OpenGL ES 3.0 headers. Shaders are written once in GLSL 3.30; their "#version 330 core" line is replaced here
// by the ES prelude (version, default precisions). The few desktop-only calls map onto their ES equivalents.
#include <GLES3/gl3.h>

#include <cstring>
#include <string>

namespace engine::web_gl {

inline constexpr const char* kDesktopVersionLine = "#version 330 core";
inline constexpr const char* kEsPrelude =
    "#version 300 es\n"
    "precision highp float;\n"
    "precision highp int;\n"
    "precision highp sampler2D;\n"
    "precision highp sampler2DShadow;\n";

inline void shaderSource(GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths) {
    std::string text;
    for (GLsizei i = 0; i < count; ++i)
        text.append(sources[i], lengths && lengths[i] >= 0 ? std::size_t(lengths[i]) : std::strlen(sources[i]));
    if (text.rfind(kDesktopVersionLine, 0) == 0) {
        std::size_t eol = text.find('\n');
        text.replace(0, eol == std::string::npos ? text.size() : eol + 1, kEsPrelude);
    }
    const GLchar* one = text.c_str();
    ::glShaderSource(shader, 1, &one, nullptr);
}

// ES 3.0 takes a 24-bit depth texture as unsigned ints only.
inline void texImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei w, GLsizei h, GLint border,
                       GLenum format, GLenum type, const void* pixels) {
    if (internalFormat == GL_DEPTH_COMPONENT24 && type == GL_FLOAT && !pixels) type = GL_UNSIGNED_INT;
    ::glTexImage2D(target, level, internalFormat, w, h, border, format, type, pixels);
}

// ES 3.0 has only the list form.
inline void drawBuffer(GLenum buffer) { ::glDrawBuffers(1, &buffer); }

}  // namespace engine::web_gl

#define glShaderSource engine::web_gl::shaderSource
#define glTexImage2D engine::web_gl::texImage2D
#define glDrawBuffer engine::web_gl::drawBuffer
