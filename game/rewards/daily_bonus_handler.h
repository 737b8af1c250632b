#pragma once
// DailyBonusHandler: the spin wheel of the bonus screen. It builds the wheel with its prizes in a random
// order, spins it when the screen's spin button asks, pays the prize of the sector it stops on (coins to the
// wallet at once, extra spins to the batch), lets the prize fly off the wheel along a curve (coins towards the
// coin counter) and then counts the spin: the wheel is rebuilt for the next spin, or, after the last spin of
// the batch, the countdown starts again.
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class BonusScreenGUIItemsmanager;

enum class SpinWheelElementType : int { Chips = 0, FreeSpin = 1, NullBofnus = 2 };
std::span<const char* const> enumNames(SpinWheelElementType);

/// One prize of the wheel.
struct SpinWheelElements {
    engine::TemplateRef mPrefab;  ///< shown on the wheel and as the flying prize
    SpinWheelElementType mSpinWheelElementType = SpinWheelElementType::Chips;
    int SpinWheelElementValue = 0;       ///< coins, or spins
    std::string SpinWheelCountText = "CountText";  ///< child of the prize showing a coin prize's value ("" none)
    void fields(engine::Fields& f);
};

class DailyBonusHandler : public engine::Component {
public:
    static inline engine::Ref<DailyBonusHandler> mInstance;

    engine::TemplateRef mSpinWheel{"SpinWheel"};
    std::vector<SpinWheelElements> mArrSpinWheelElements;
    std::vector<int> mArrItemArrangement;
    float ShowAndRemoveDuration = 0.5f;
    engine::Ref<BonusScreenGUIItemsmanager> _BonusScreenGUIItemsmanager;
    engine::Ref<engine::SceneObject> _CoinPosRef, _SpinPosRef;
    /// The camera that shows the wheel: coins fly to where the screen's coin counter is in its view.
    engine::Ref<engine::SceneObject> _WheelCamera;
    /// Where the wheel's centre is across the screen (viewport x) at 4:3; wider screens pull it towards the
    /// middle as they pull the screen's items, so the wheel stays beside the bonus screen's panel.
    float mfWheelScreenX = 0.32f;
    std::vector<engine::Ref<engine::SceneObject>> mArrSpinWheelItems;
    engine::Ref<engine::SceneObject> mSelectedItem;
    engine::Ref<engine::SceneObject> mWheel;
    bool isDailyBonusDone = false;
    int spinRewards = 0;

    int remainingSpins() const;
    void remainingSpins(int spins);

    /// Builds the wheel, once while none is built.
    void createAndShowDailyBonus();
    /// Spins the wheel (the bonus screen has disabled its buttons).
    void spinSelected();
    /// The countdown has run out: a new batch of spins.
    void ActivateSpinsAfterTimer();
    /// A new wheel with a new prize order.
    void resetSpinWheel();
    void spinWheelCallBack(int selected);
    void selectedItemAnimationCompleted();
    /// The prize (index into mArrSpinWheelElements) in sector `selected` (1-based), or -1.
    int prizeInSector(int selected) const;

    void fields(engine::Fields& f) override;
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    void buildWheel();
    void placeWheelCamera();
    void removeWheel();
    engine::Vec3 coinDestination() const;
};

}  // namespace game
