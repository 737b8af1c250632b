#pragma once
// A linked GLSL program with its uniform locations looked up once. Only included by the GL renderer's files.
#include <epoxy/gl.h>

#include <array>
#include <string>
#include <unordered_map>

namespace engine {

class ProgramBinaries;

/// The uniforms the renderer's programs set, looked up once when a program links (no name lookups per draw).
enum class GlUniform {
    ViewProj, ShadowMatrix, Tex, ShadowMap, Lit, DoubleSided, LightDir, LightColor, Sky, Ground,
    ShadowStrength, PointCount, PointPos, PointColor, CamPos, Fog, FogColor, Count
};

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    /// Compiles and links; false with `error` set (the compiler's log) when the driver refuses. With `kept`, links
    /// from the binary kept there for these sources when the driver takes it, and keeps a newly linked one.
    bool build(const char* vertexSource, const char* fragmentSource, std::string& error,
               ProgramBinaries* kept = nullptr);
    void use() const { glUseProgram(id_); }
    /// -1 when the program has no such (active) uniform.
    GLint uniform(const char* name);
    /// The location found at link time (-1 when the program has no such uniform).
    GLint at(GlUniform u) const { return locations_[static_cast<std::size_t>(u)]; }
    GLuint id() const { return id_; }

private:
    void findUniforms();

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
    std::array<GLint, static_cast<std::size_t>(GlUniform::Count)> locations_{};
};

/// The renderer's GLSL sources.
namespace gl_shaders {
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Put after the version line of kMeshFragment for the variants that sample the sun's shadow map, a texture.
extern const char* const kMeshShadowsDefine;
extern const char* const kMeshTexturedDefine;
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// A rectangle (uRect) of one depth map (uTex) copied into the bound depth target by drawing.
extern const char* const kDepthCopyVertex;
extern const char* const kDepthCopyFragment;
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
/// The screen overlay (quads of one colour each, in pixels).
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
}  // namespace gl_shaders

}  // namespace engine
