#include "game/rewards/spin_wheel_handler.h"

#include <cmath>

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/time/time.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_rotate.h"
#include "game/actions/action_sequence.h"

namespace game {

ENGINE_COMPONENT(SpinWheelHandler);

void SpinWheelHandler::fields(engine::Fields& f) {
    f("mWheel", mWheel);
    f("AngleOffsetForFirstSector", AngleOffsetForFirstSector);
    f("noOfSectors", noOfSectors);
    f("isResetWheelStopPositionToCenterOfSector", isResetWheelStopPositionToCenterOfSector);
    f("spinSpeedMin", spinSpeedMin);
    f("spinSpeedMax", spinSpeedMax);
    f("spinSpeedVariationMin", spinSpeedVariationMin);
    f("spinSpeedVariationMax", spinSpeedVariationMax);
    f("startSpin", startSpin);
}

void SpinWheelHandler::start() {
    if (noOfSectors < 2) noOfSectors = 2;
}

engine::SceneObject& SpinWheelHandler::wheel() { return mWheel ? *mWheel : object(); }

void SpinWheelHandler::makeWheelToSpin(SpinWheelSelectedCallBack callBackAfterSelection) {
    if (busy()) return;
    startSpin = false;
    isSpinStarted = true;
    isResetStarted = false;
    mfAngle = 0;
    wheel().transform().setLocalEulerAngles({0, 0, 0});
    spinSpeed = context().random.range(spinSpeedMin, spinSpeedMax);
    spinTimer = 0;
    mCallBackForSelectedSector = std::move(callBackAfterSelection);
}

int SpinWheelHandler::sectorAt(float zDegrees) const {
    const int n = std::max(2, noOfSectors);
    const float z = std::fmod(std::fmod(zDegrees, 360.f) + 360.f, 360.f);
    const float b = std::fmod(z - AngleOffsetForFirstSector + 720.f, 360.f);
    const int c = static_cast<int>(std::ceil(b / (360.f / static_cast<float>(n))));
    // Exactly on the first sector's leading edge the ceiling gives 0: that edge belongs to the first sector.
    return c > n || c < 1 ? 1 : c;
}

float SpinWheelHandler::stopAngleOf(int sector) const {
    const float w = 360.f / static_cast<float>(std::max(2, noOfSectors));
    float r = w + w * (static_cast<float>(sector) - 0.5f);
    if (r > 360.f) r = std::fmod(r, 360.f);
    return r;
}

void SpinWheelHandler::update() {
    if (startSpin) makeWheelToSpin({});
    spinStep();
    stopStep();
}

void SpinWheelHandler::spinStep() {
    if (!isSpinStarted) return;
    const float dt = static_cast<float>(time().delta());
    spinTimer += dt;
    // The turn is per frame: the game's frames are of a fixed length, so a spin is the same on every device.
    mfAngle = std::fmod(mfAngle + spinSpeed, 360.f);
    wheel().transform().setLocalEulerAngles({0, 0, mfAngle});
    spinSpeed -= dt * context().random.range(spinSpeedVariationMin, spinSpeedVariationMax);
    if (spinSpeed < 0) {
        spinSpeed = 0;
        isSpinStarted = false;
        selectedSector = sectorAt(mfAngle);
        isResetStarted = isResetWheelStopPositionToCenterOfSector;
    }
}

void SpinWheelHandler::stopStep() {
    if (!isResetStarted) return;
    isResetStarted = false;
    mbStopping = true;
    resetToAngle = {0, 0, stopAngleOf(selectedSector)};
    engine::SceneObject& w = wheel();
    // Turn the short way round: the rotation runs in a straight line between the two angles.
    float from = mfAngle;
    while (from - resetToAngle.z > 180.f) from -= 360.f;
    while (resetToAngle.z - from > 180.f) from += 360.f;
    w.transform().setLocalEulerAngles({0, 0, from});
    auto& turn = w.addComponent<CRotateFromTo>();
    turn.actionWith(&w, {0, 0, from}, resetToAngle, 0.5f);
    auto& done = w.addComponent<CCallFunc>();
    auto life = lifeToken();
    done.actionWithCallBack([this, life] {
        if (!life || !life->alive) return;
        mbStopping = false;
        mfAngle = resetToAngle.z;
        if (mCallBackForSelectedSector) mCallBackForSelectedSector(selectedSector);
    });
    auto& seq = w.addComponent<CSequence>();
    seq.actionWithActions({&turn, &done});
    seq.runAction();
}

}  // namespace game
