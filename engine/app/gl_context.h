#pragma once
// The GL context the renderer is written for on this platform: OpenGL 3.3 core on the desktop, OpenGL ES 3.0
// (WebGL2) in the browser. Defined by the platform's file (gl_context_desktop.cpp or the web one).
#include <string>

namespace engine {

/// Sets SDL's attributes for the context; call before the window is made.
void requestGlContext();
/// With the context current: whether it offers what the renderer needs, else false with the reason.
bool checkGlContext(std::string& error);
/// The context's name for messages ("OpenGL 3.3 core").
const char* glContextName();
/// With the context current: the linked program's binary in the driver's own format (`format` set), or empty
/// where the platform gives none (WebGL has no program binaries).
std::string programBinaryOf(unsigned program, unsigned& format);
/// Links `program` from a binary programBinaryOf gave; false when the platform or the driver refuses it.
bool linkProgramFromBinary(unsigned program, unsigned format, const std::string& binary);
/// Once every program is built: tells the driver that no more GLSL is compiled, so it may free its compiler's
/// built-in functions (several MiB in a software driver after a start that compiled from source).
void releaseShaderCompiler();

}  // namespace engine
