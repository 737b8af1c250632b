/*
 * Builds a GLSL program from a kept driver binary when one fits, otherwise from source, and then
 * looks up its uniform locations. Both ways of building end in findUniforms, which fills the table
 * that at() reads; uniform() serves other names through a cache of its own. Failures come back as
 * false with a text that tells which stage refused.
 */
#include "engine/render/gl_program.h"

#include <cstdint>
#include <iterator>
#include <vector>

#include "engine/app/gl_context.h"
#include "engine/render/program_binaries.h"

namespace engine {

namespace {
// Returns 0 on failure, with the shader already deleted, so the caller has only its other shader
// to free.
GLuint compile(GLenum kind, const char* src, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // At least one zeroed char, so the log reads as an empty string when the driver gives
        // none.
        std::vector<char> log(std::size_t(len > 0 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* vs, const char* fs, std::string& error, ProgramBinaries* kept) {
    std::uint64_t key = 0;
    if (kept) {
        const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
        // A binary suits only the driver that made it, so the renderer and version strings are
        // part of the key: after a driver update the old entry is not found.
        key = ProgramBinaries::key(vs, fs, std::string(renderer ? renderer : "") + "|" + (version ? version : ""));
        if (const ProgramBinaries::Binary* b = kept->find(key)) {
            id_ = glCreateProgram();
            if (linkProgramFromBinary(id_, b->format, b->bytes)) {
                findUniforms();
                return true;
            }
            // A refused binary is no error: the program is dropped and the sources are compiled as
            // if nothing had been kept, the new binary then being stored under the same key.
            glDeleteProgram(id_);
            id_ = 0;
        }
    }
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return false;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) {
        // The vertex shader has no program to own it yet, so it is freed here.
        glDeleteShader(v);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, v);
    glAttachShader(id_, f);
    glLinkProgram(id_);
    // Detached, the compiled shaders are freed now rather than with the program.
    glDetachShader(id_, v);
    glDetachShader(id_, f);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &len);
        std::vector<char> log(std::size_t(len > 0 ? len : 1));
        glGetProgramInfoLog(id_, len, nullptr, log.data());
        error = std::string("link: ") + log.data();
        return false;
    }
    if (kept) {
        unsigned format = 0;
        std::string bytes = programBinaryOf(id_, format);
        kept->keep(key, {format, std::move(bytes)});
    }
    findUniforms();
    return true;
}

void GlProgram::findUniforms() {
    // In the order of GlUniform, since the enum value is the index into locations_. The assertion
    // compares only the counts, so a new uniform must go at the same place in both lists. The [0]
    // names give the location of an array's first element.
    static const char* const kNames[] = {"uViewProj", "uShadowMatrix", "uTex", "uShadowMap", "uLit",
                                         "uDoubleSided", "uLightDir", "uLightColor", "uSky", "uGround",
                                         "uShadowStrength", "uPointCount", "uPointPos[0]",
                                         "uPointColor[0]", "uCamPos", "uFog", "uFogColor"};
    static_assert(std::size(kNames) == static_cast<std::size_t>(GlUniform::Count));
    for (std::size_t i = 0; i < locations_.size(); ++i) locations_[i] = glGetUniformLocation(id_, kNames[i]);
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint loc = glGetUniformLocation(id_, name);
    // A missing uniform is cached as -1 too, so asking again costs no GL call; glUniform calls
    // ignore that location.
    uniforms_.emplace(name, loc);
    return loc;
}

}  // namespace engine
