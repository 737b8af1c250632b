/*
 * Compares each queried caster's pose bit for bit with the one stored at its previous query.
 */
#include "engine/render/shadow_casters.h"

#include <cstring>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/transform.h"

namespace engine {

bool ShadowCasters::moving(const MeshRenderer& caster, long frame) {
    const Mat4& pose = caster.transform().localToWorld();
    State& state = casters_[&caster];
    if (std::memcmp(&state.pose, &pose, sizeof(Mat4)) != 0) {
        // A new entry has seenAt 0, so movedAt stays -1000 and even frame 1 gives 1001, which is
        // still.
        if (state.seenAt != 0) state.movedAt = frame;
        state.pose = pose;
    }
    state.seenAt = frame;
    // Changed at frame 100, a caster is moving through 129 and still from 130.
    return frame - state.movedAt < kStillAfter;
}

void ShadowCasters::forgetUnseen(long frame) {
    std::erase_if(casters_, [frame](const auto& entry) { return frame - entry.second.seenAt > 60; });
}

}  // namespace engine
