#pragma once
// Draws a mesh with a material at the object's transform. The mesh is a built-in shape named in data
// ("mesh": "Box") or a mesh made or edited by code; clips animate the material colour, and a MeshCollider
// without a mesh of its own takes this one.
#include <memory>

#include "engine/animation/animated_color_target.h"
#include "engine/physics/mesh_source.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/component.h"

namespace engine {

class MeshRenderer : public Component, public AnimatedColorTarget, public MeshSource {
public:
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void setMaterial(const Material& m) { material_ = m; }

    BuiltinMesh builtinMesh() const { return builtin_; }
    /// Shows a built-in shape (drops any mesh of this renderer's own).
    void setBuiltinMesh(BuiltinMesh kind);
    /// Shows a mesh made by code (shared with whoever else holds it).
    void setMesh(std::shared_ptr<Mesh> mesh);
    /// This renderer's own mesh for editing: on first call, a copy of the built-in shape it showed.
    Mesh& mesh();
    /// What is drawn (nullptr: nothing).
    const Mesh* drawnMesh() const { return own_ ? own_.get() : builtinPtr().get(); }
    /// The same, shared (the renderer keeps GPU copies while a mesh lives).
    std::shared_ptr<const Mesh> drawnMeshShared() const { return own_ ? own_ : builtinPtr(); }
    /// What is drawn at a level of detail (Mesh::builtin): a built-in shape with fewer facets, a mesh of
    /// this renderer's own as it is.
    std::shared_ptr<const Mesh> drawnMeshShared(int detail) const {
        return own_ || detail <= 0 ? drawnMeshShared() : Mesh::builtin(builtin_, detail);
    }
    /// Whether the drawn mesh is a closed solid (a built-in box, sphere, cylinder, capsule or cone), whose
    /// back faces are always hidden behind its front ones.
    bool drawsClosedSolid() const;

    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool on) { receiveShadows_ = on; }

    /// World-space box around the drawn mesh.
    Bounds worldBounds() const;

    void setAnimatedColor(const Color& color) override { material_.color = color; }
    const MeshData* collisionMesh() const override;
    unsigned collisionMeshRevision() const override;
    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    const std::shared_ptr<const Mesh>& builtinPtr() const;

    BuiltinMesh builtin_ = BuiltinMesh::Box;
    Material material_;
    std::shared_ptr<Mesh> own_;
    bool castShadows_ = true, receiveShadows_ = true;
    // The collision copy of the drawn mesh, remade when the mesh or its version changes.
    mutable MeshData collision_;
    mutable const Mesh* collisionOf_ = nullptr;
    mutable unsigned collisionVersion_ = 0, collisionRevision_ = 0;
};

}  // namespace engine
