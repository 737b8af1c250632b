#pragma once
// Spinning swirls: the object spins about its own axes while its two trail children "TRAIL1" and "TRAIL2" move
// apart (Rotate: every frame; RotationSwirl: once, when it starts), so the trails draw a widening spiral. The
// trails grow until 2 s before the end of the effect, then shrink to nothing, and the object removes itself
// after `_fDestroyDelay`.
#include "engine/render/trail_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class Rotate : public engine::Component {
public:
    engine::Ref<engine::SceneObject> moTrail1, moTrail2;  ///< found by name when it starts
    engine::Ref<engine::TrailRenderer> tr1, tr2;
    float rotationSpeedX = 90, rotationSpeedY = 0, rotationSpeedZ = 0;  ///< × −2 degrees a second
    float _fRadiusSpeed = 0;    ///< local y the trails move apart by, per frame
    float _fTrailSpeed = 0;     ///< growth of width and trail time per frame
    float _FinishSpeed = 1;     ///< fraction a second the trails shrink by at the end
    float _fRotationFactor = 0; ///< kept for the data
    float _fDestroyDelay = 5;   ///< s until the swirl removes itself
    float mfRotSpeed = 2;

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

protected:
    /// Whether the trails move apart every frame (or only once, when it starts).
    virtual bool spreadsEveryFrame() const { return true; }

private:
    void spreadTrails();
    void growOrShrink(engine::TrailRenderer& trail, float dt) const;
    double age_ = 0;
};

class RotationSwirl : public Rotate {
protected:
    bool spreadsEveryFrame() const override { return false; }
};

}  // namespace game
