#pragma once
// Something on a scene object that carries a mesh (the renderer's mesh component implements it). A
// MeshCollider with no mesh of its own takes the mesh of the first MeshSource on its object.
#include "engine/physics/collider_shape.h"

namespace engine {

class MeshSource {
public:
    virtual ~MeshSource() = default;
    /// The mesh in the object's local space, or nullptr while there is none. The pointer stays valid until
    /// the mesh changes; a change must bump collisionMeshRevision().
    virtual const MeshData* collisionMesh() const = 0;
    virtual unsigned collisionMeshRevision() const = 0;
};

}  // namespace engine
