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
    if (epoxy_gl_version() >= 33) return true;
    error = "OpenGL " + std::to_string(epoxy_gl_version()) + " is older than 3.3";
    return false;
}

const char* glContextName() { return "OpenGL 3.3 core"; }

}  // namespace engine
