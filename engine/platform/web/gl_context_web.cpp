#include "engine/app/gl_context.h"

#include <SDL.h>

namespace engine {

// Emscripten's SDL makes a WebGL2 context for an ES 3.0 request.
void requestGlContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
}

// A WebGL2 context is all of ES 3.0: there is no older one to refuse.
bool checkGlContext(std::string&) { return true; }

const char* glContextName() { return "WebGL2 (OpenGL ES 3.0)"; }

// WebGL has no program binaries: the browser keeps its own compiled shaders.
std::string programBinaryOf(unsigned, unsigned&) { return {}; }
bool linkProgramFromBinary(unsigned, unsigned, const std::string&) { return false; }

void releaseShaderCompiler() {}  // WebGL keeps its compiler to itself

}  // namespace engine
