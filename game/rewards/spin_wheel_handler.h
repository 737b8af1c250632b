#pragma once
// SpinWheelHandler: spins the daily bonus wheel and finds the sector it stops on. A spin starts fast (degrees
// per simulation frame), slows down by a random amount every frame, and when it has stopped the wheel turns in
// 0.5 s to the middle of the sector it stopped in; then the call-back is told the sector (1-based).
#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

using SpinWheelSelectedCallBack = std::function<void(int selected)>;

class SpinWheelHandler : public engine::Component {
public:
    SpinWheelSelectedCallBack mCallBackForSelectedSector;
    engine::Ref<engine::SceneObject> mWheel;  ///< the object that turns (this object when unset)
    float AngleOffsetForFirstSector = 0;      ///< degrees from the top to the first sector's leading edge
    int noOfSectors = 2;
    bool isResetWheelStopPositionToCenterOfSector = true;
    float spinSpeedMin = 25, spinSpeedMax = 35;                  ///< degrees per frame at the start
    float spinSpeedVariationMin = 5, spinSpeedVariationMax = 15;  ///< slowing, degrees per frame per second
    bool startSpin = false;  ///< set to spin without a call-back
    float spinSpeed = 0;
    bool isSpinStarted = false, isResetStarted = false;
    int selectedSector = 1;
    engine::Vec3 resetToAngle{0.f};
    float spinTimer = 0;

    /// Starts a spin; ignored while a spin or its stop is under way.
    void makeWheelToSpin(SpinWheelSelectedCallBack callBackAfterSelection);
    /// A spin or its stop is under way.
    bool busy() const { return isSpinStarted || isResetStarted || mbStopping; }
    /// The sector (1-based) a wheel turned to `zDegrees` is in.
    int sectorAt(float zDegrees) const;
    /// The angle a stop on `sector` turns the wheel to.
    float stopAngleOf(int sector) const;

    void fields(engine::Fields& f) override;
    void start() override;
    void update() override;

private:
    engine::SceneObject& wheel();
    void spinStep();
    void stopStep();
    float mfAngle = 0;  // the wheel's turn, degrees
    bool mbStopping = false;
};

}  // namespace game
