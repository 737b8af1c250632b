#pragma once
// Which shadow casters move. The renderer draws the still ones once into a map of their own and only the
// moving ones again each frame, so a caster is told still or moving by its pose in the simulation: the pose
// it is drawn at, blended between two simulation frames, differs in its last bits from one picture to the
// next even where nothing moves.
#include <unordered_map>

#include "engine/scene/math.h"

namespace engine {

class MeshRenderer;

class ShadowCasters {
public:
    /// A caster counts as moving for this many render frames after its pose last changed (so one that stops
    /// is drawn into the still map once, not at every pause of its clip).
    static constexpr long kStillAfter = 30;

    /// Whether `caster` moves at render frame `frame` (frames count up from 1). A caster seen for the first
    /// time starts out still: a street appearing is drawn once.
    bool moving(const MeshRenderer& caster, long frame);
    /// Forgets casters not seen for a while (their addresses may be reused by new ones, which then start still).
    void forgetUnseen(long frame);

private:
    struct State {
        Mat4 pose{0.f};
        long movedAt = -1000;  // render frame of the last change of pose
        long seenAt = 0;
    };
    std::unordered_map<const MeshRenderer*, State> casters_;
};

}  // namespace engine
