#pragma once
// Shatters the object's mesh into flying triangles: each time the object is enabled and each time it is
// tapped, every fifth triangle becomes a two-sided piece with its own box collider and rigid body, thrown out
// by an explosion from the object's centre and removed 1 to 2.5 s later; the object hides its own mesh and is
// removed 0.8 s later.
#include <string>

#include "engine/scene/component.h"

namespace game {

class SplitMeshIntoTriangles : public engine::Component {
public:
    static constexpr int kIndexStride = 15;  ///< indices skipped per piece: every fifth triangle
    static constexpr float kExplosionForce = 10.f, kExplosionRadius = 30.f;
    static constexpr double kOwnRemovalDelay = 0.8;

    /// Makes the pieces now (also what enabling and a tap do).
    void SplitMesh();

    void onEnable() override;
    void update() override;

private:
    bool tappedThisFrame() const;
    bool pending_ = false;
};

}  // namespace game
