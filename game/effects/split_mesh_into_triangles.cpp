/*
 * Breaks the drawn mesh into separate physics objects when the component is enabled or its object
 * is tapped. Both triggers are gathered in `update`, which calls `SplitMesh`; that copies a sample
 * of the triangles into small meshes, pushes each away from the object's position, hides the
 * original and books every removal. The pieces are objects of their own in the scene and outlive
 * the one they came from.
 */
#include "game/effects/split_mesh_into_triangles.h"

#include "game/effects/effect_random.h"

#include <memory>
#include <vector>

#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/random.h"

namespace game {

ENGINE_COMPONENT(SplitMeshIntoTriangles);

// The pieces are made in the next update: enabling can happen while the scene is activating a new tree.
void SplitMeshIntoTriangles::onEnable() { pending_ = true; }

// Only touches that began this frame count, and the object has to be what the physics ray reports,
// so it needs a collider to be tapped. Without input or a main camera there is no tap.
bool SplitMeshIntoTriangles::tappedThisFrame() const {
    const engine::Input* input = context().input;
    if (!input) return false;
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return false;
    for (int i = 0; i < input->touchCount(); ++i) {
        const engine::Touch& t = input->touch(i);
        if (t.phase != engine::TouchPhase::Began) continue;
        const engine::Ray ray = cam->screenPointToRay(t.position);
        auto hit = scene().system<engine::PhysicsWorld>().raycast(ray.origin, ray.direction);
        if (hit && hit->object == &object()) return true;
    }
    return false;
}

void SplitMeshIntoTriangles::update() {
    const bool now = pending_ || tappedThisFrame();
    // Cleared before splitting, so one enabling leads to one split.
    pending_ = false;
    if (now) SplitMesh();
}

void SplitMeshIntoTriangles::SplitMesh() {
    auto* renderer = getComponent<engine::MeshRenderer>();
    const engine::Mesh* mesh = renderer ? renderer->drawnMesh() : nullptr;
    if (!mesh || destroyed()) return;
    const auto& verts = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& uvs = mesh->uvs();
    const auto& tris = mesh->triangles();
    const engine::Vec3 centre = transform().position();
    const engine::Material material = renderer->material();
    engine::Random rng = effectRandom(*this);
    // A mesh of 12 triangles has 36 indices, so `first` takes 0, 15 and 30 and yields three
    // pieces, named Triangle 0, 5 and 10. The test on `first + 2` keeps an incomplete last
    // triangle from being read.
    for (std::size_t first = 0; first + 2 < tris.size(); first += kIndexStride) {
        std::vector<engine::Vec3> v, n;
        std::vector<engine::Vec2> uv;
        for (std::size_t k = 0; k < 3; ++k) {
            const int idx = tris[first + k];
            v.push_back(verts[idx]);
            // Meshes may carry fewer normals or texture coordinates than vertices; the missing
            // ones get a fixed default instead of an out-of-range read.
            n.push_back(idx < static_cast<int>(normals.size()) ? normals[idx] : engine::Vec3{0, 0, -1});
            uv.push_back(idx < static_cast<int>(uvs.size()) ? uvs[idx] : engine::Vec2{0.f});
        }
        auto piece = std::make_shared<engine::Mesh>("Triangle");
        piece->setVertices(std::move(v));
        piece->setNormals(std::move(n));
        piece->setUvs(std::move(uv));
        piece->setTriangles({0, 1, 2, 2, 1, 0});  // both sides show
        engine::SceneObject& o = scene().createObject("Triangle " + std::to_string(first / 3));
        o.setLayer(object().layer());
        o.transform().setPosition(centre);
        o.transform().setEulerAngles({-90, 0, 0});
        o.transform().setLocalScale({0.6f, 0.6f, 1.f});
        auto& r = o.addComponent<engine::MeshRenderer>();
        r.setMaterial(material);
        r.setMesh(piece);
        r.setCastShadows(false);
        auto& box = o.addComponent<engine::BoxCollider>();
        const engine::Bounds b = piece->bounds();
        box.center = b.center;
        // A triangle lying in an axis plane has no thickness along one axis, so each side of the
        // box is at least 0.02.
        box.size = glm::max(b.extents * 2.f, engine::Vec3{0.02f});
        auto& body = o.addComponent<engine::Rigidbody>();
        body.addExplosionForce(kExplosionForce, centre, kExplosionRadius);
        // The random part spreads the removals between 1 and 2.5 s, so the pieces don't all vanish
        // at once.
        scene().destroy(o, 1.0 + rng.range(0.f, 1.5f));
    }
    // Hidden at once, but the object itself stays for the removal delay.
    renderer->setEnabled(false);
    scene().destroy(object(), kOwnRemovalDelay);
}

}  // namespace game
