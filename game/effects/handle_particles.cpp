/*
 * Edits the positions of the live particles each frame so that they close in on one goal. In world
 * space that goal is recorded once in start, so moving the object later does not shift it.
 */
#include "game/effects/handle_particles.h"

#include <algorithm>

#include "engine/render/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"

namespace game {

ENGINE_COMPONENT(HandleParticles);

void HandleParticles::fields(engine::Fields& f) { f("_fSpeed", _fSpeed); }

void HandleParticles::start() { mv3Pos = transform().position(); }

void HandleParticles::update() {
    auto* ps = getComponent<engine::ParticleSystem>();
    if (!ps) return;
    const float step = static_cast<float>(time().delta());
    // Particles that move with the object keep local positions: the start point is then the origin.
    const engine::Vec3 goal = ps->worldSpace ? mv3Pos : engine::Vec3{0.f};
    auto& live = ps->editParticles();
    // Particles past this limit in the list are not pulled.
    const std::size_t n = std::min<std::size_t>(live.size(), kMaxParticles);
    for (std::size_t i = 0; i < n; ++i) {
        engine::Vec3& p = live[i].position;
        // Each axis closes in on its own: from an offset of (3, 1, 0), y arrives after 1 s and x
        // after 3 s.
        for (int axis = 0; axis < 3; ++axis) p[axis] = engine::moveTowards(p[axis], goal[axis], step);
    }
}

}  // namespace game
