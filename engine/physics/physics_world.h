#pragma once
// The scene's physics: one rigid-body world stepped once per fixed step (fixedDelta, no sub-steps, no
// interpolation), with global gravity, 32 layers and a collision matrix, contact and trigger call-backs,
// joints and queries. Get it with scene.system<PhysicsWorld>(). A headless run with the same inputs gives
// the same result.
//
// Each fixed step: colliders, bodies and joints enabled or changed since the last step join the world;
// kinematic and static colliders take their transforms' poses; the world steps; dynamic bodies write their
// poses to their transforms; then contact and trigger call-backs run, ordered by the colliders' stable ids.
// Collision call-backs need two solid colliders of which one is on a dynamic body; trigger call-backs need
// a trigger and a Rigidbody on either side. An object destroyed or deactivated inside a call-back hears no
// more call-backs, and the colliders it touched hear exit call-backs at once.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/math.h"
#include "engine/scene/scene_system.h"

namespace engine {

class Collider;
class Rigidbody;
class Joint;
class SceneObject;

using LayerMask = std::uint32_t;
constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
/// Whether a query reports trigger colliders.
enum class QueryTriggers { Collide, Ignore };

/// A query's hit. Pointers stay valid for the rest of the frame.
struct RaycastHit {
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;  ///< from the query's origin along its direction
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* object = nullptr;
};

class PhysicsWorld : public SceneSystem {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    int order() const override { return -100; }
    void fixedStep() override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    /// Layers 0-31; all pairs collide unless turned off here.
    void setLayerCollision(int a, int b, bool collide);
    bool layersCollide(int a, int b) const;

    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();
    /// First collider hit by the ray (direction need not be unit length).
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float maxDistance = kNoLimit,
                                      LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Every collider hit, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kNoLimit,
                                       LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// First collider a sphere swept from origin along direction touches; colliders already overlapping the
    /// sphere at the start are not reported.
    std::optional<RaycastHit> sphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kNoLimit,
                                         LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::Collide);
    /// Colliders overlapping the sphere, in stable-id order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    /// Counts for tests and reports.
    std::size_t bodyCount() const;
    std::size_t colliderCount() const;
    std::size_t contactPairCount() const;
    std::uint64_t stepCount() const { return steps_; }

    struct Impl;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class Joint;
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool silent);
    void addBody(Rigidbody& rb);
    void removeBody(Rigidbody& rb, bool silent);
    void addJoint(Joint& j);
    void removeJoint(Joint& j);
    void prepareQuery();

    std::unique_ptr<Impl> impl_;
    Vec3 gravity_{0.f, -9.81f, 0.f};
    std::uint32_t matrix_[32];
    std::uint64_t steps_ = 0;
};

}  // namespace engine
