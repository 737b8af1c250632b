/*
 * Asks SDL for a 3.3 core context, checks what the driver really gave, and moves linked programs
 * in and out as driver-specific binaries. Apart from the attribute request and the name,
 * everything here asks or calls GL, so the context must be current.
 */
#include "engine/app/gl_context.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace engine {

void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
}

bool checkGlContext(std::string& error) {
    // epoxy gives major * 10 + minor, so 3.3 reads as 33 and 4.1 as 41.
    if (epoxy_gl_version() >= 33) return true;
    error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
    return false;
}

const char* glContextName() { return "OpenGL 3.3 core"; }

namespace {
bool programBinaries() {
    if (epoxy_gl_version() < 41 && !epoxy_has_gl_extension("GL_ARB_get_program_binary")) return false;
    GLint formats = 0;
    // A driver can have the entry points and still offer no format; saving then gives an empty
    // string and loading gives false.
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    return formats > 0;
}
}  // namespace

std::string programBinaryOf(unsigned program, unsigned& format) {
    if (!programBinaries()) return {};
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return {};
    std::string out(std::size_t(length), '\0');
    GLsizei written = 0;
    GLenum f = 0;
    glGetProgramBinary(program, length, &written, &f, out.data());
    if (written <= 0) return {};
    // The driver may write less than the length it announced, so the unused tail is cut off.
    out.resize(std::size_t(written));
    format = f;
    return out;
}

bool linkProgramFromBinary(unsigned program, unsigned format, const std::string& binary) {
    if (!programBinaries()) return false;
    glProgramBinary(program, format, binary.data(), GLsizei(binary.size()));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    while (glGetError() != GL_NO_ERROR) {}  // a refused binary is no fault of the frame: it is compiled instead
    return ok == GL_TRUE;
}

void releaseShaderCompiler() {
    if (epoxy_gl_version() >= 41 || epoxy_has_gl_extension("GL_ARB_ES2_compatibility")) glReleaseShaderCompiler();
}

}  // namespace engine
