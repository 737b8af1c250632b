/*
 * Decides which mesh a renderer shows and derives its world box and collision copy from it. A mesh
 * of its own in own_ wins over the built-in kind, and the bounds and collision code both ask
 * drawnMesh(), so they follow that choice. While enabled, the component is listed in the scene's
 * RenderLists.
 */
#include "engine/render/mesh_renderer.h"

#include <cmath>

#include "engine/render/render_lists.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"

namespace engine {

ENGINE_COMPONENT(MeshRenderer);

void MeshRenderer::fields(Fields& f) {
    f("mesh", builtin_);
    f("material", material_);
    f("castShadows", castShadows_);
    f("receiveShadows", receiveShadows_);
}

void MeshRenderer::onEnable() { RenderLists::add(scene().system<RenderLists>().meshRenderers, this); }
void MeshRenderer::onDisable() { RenderLists::remove(scene().system<RenderLists>().meshRenderers, this); }

const std::shared_ptr<const Mesh>& MeshRenderer::builtinPtr() const {
    // Static, so the returned reference outlives the call; kinds out of range share the null entry
    // of None.
    static const std::shared_ptr<const Mesh> meshes[] = {
        nullptr, Mesh::builtin(BuiltinMesh::Box), Mesh::builtin(BuiltinMesh::Sphere), Mesh::builtin(BuiltinMesh::Cylinder),
        Mesh::builtin(BuiltinMesh::Capsule), Mesh::builtin(BuiltinMesh::Cone), Mesh::builtin(BuiltinMesh::Plane),
        Mesh::builtin(BuiltinMesh::Quad)};
    const int i = static_cast<int>(builtin_);
    return (i > 0 && i < 8) ? meshes[i] : meshes[0];
}

bool MeshRenderer::drawsClosedSolid() const {
    // Holds even for an unedited copy of a box, because code may open up its own mesh at any time.
    if (own_) return false;
    switch (builtin_) {
    case BuiltinMesh::Box:
    case BuiltinMesh::Sphere:
    case BuiltinMesh::Cylinder:
    case BuiltinMesh::Capsule:
    case BuiltinMesh::Cone: return true;
    default: return false;
    }
}

void MeshRenderer::setBuiltinMesh(BuiltinMesh kind) {
    builtin_ = kind;
    own_.reset();
}

void MeshRenderer::setMesh(std::shared_ptr<Mesh> mesh) {
    own_ = std::move(mesh);
    // Without this, passing null would bring the earlier built-in shape back instead of showing
    // nothing.
    if (!own_) builtin_ = BuiltinMesh::None;
}

Mesh& MeshRenderer::mesh() {
    if (!own_) {
        // Built-in meshes are shared between renderers, so editing needs a private copy. From then
        // on the level of detail no longer changes what is drawn.
        const Mesh* b = builtinPtr().get();
        own_ = b ? std::make_shared<Mesh>(*b) : std::make_shared<Mesh>("Mesh");
    }
    return *own_;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = drawnMesh();
    if (!m) return {transform().position(), Vec3(0.f)};
    const Bounds b = m->bounds();
    const Mat4& w = transform().localToWorld();
    const Vec3 c = Vec3(w * Vec4(b.center, 1.f));
    // Extents of the transformed box: |M| applied to the local extents.
    Vec3 e(0.f);
    // w[j][i] is column j, row i. Absolute values keep terms from cancelling: a unit box turned
    // 45° about Y gets 0.707 in x and z.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) e[i] += std::abs(w[j][i]) * b.extents[j];
    return {c, e};
}

}  // namespace engine

namespace engine {

unsigned MeshRenderer::collisionMeshRevision() const {
    const Mesh* m = drawnMesh();
    // Compares both pointer and version, to catch a swapped mesh as well as an edited one. The
    // revision rises only when the copy is remade, so callers can compare it cheaply.
    if (m != collisionOf_ || (m && m->version() != collisionVersion_)) {
        collisionOf_ = m;
        collisionVersion_ = m ? m->version() : 0;
        collision_.vertices = m ? m->vertices() : std::vector<Vec3>{};
        collision_.indices = m ? m->triangles() : std::vector<int>{};
        ++collisionRevision_;
    }
    return collisionRevision_;
}

const MeshData* MeshRenderer::collisionMesh() const {
    // Called for its side effect of refreshing collision_. The pointer returned is to that member,
    // whose contents are replaced at the next refresh after a change.
    collisionMeshRevision();
    return collisionOf_ && !collision_.indices.empty() ? &collision_ : nullptr;
}

}  // namespace engine
