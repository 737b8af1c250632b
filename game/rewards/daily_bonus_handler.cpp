/*
 * Runs the prize wheel of the bonus screen: builds it with the prizes in random order, spins it,
 * pays out the prize it stops at and flies a copy of that prize to its counter. Control passes
 * through callbacks: spinSelected starts the wheel, spinWheelCallBack pays and starts the flight,
 * and selectedItemAnimationCompleted takes one spin off and either builds a fresh wheel or
 * restarts the countdown of the BonusHandler on the same object. mArrItemArrangement ties the
 * sectors to the prize list, so it has to stay in step with the wheel on show. The number of spins
 * left is kept in the store, not in a member.
 */
#include "game/rewards/daily_bonus_handler.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_text.h"
#include "game/actions/action_bezier.h"
#include "game/actions/action_call_func.h"
#include "game/actions/action_delay_time.h"
#include "game/actions/action_sequence.h"
#include "game/actions/ease_exponential.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"
#include "game/rewards/bonus_handler.h"
#include "game/rewards/spin_wheel_handler.h"
#include "game/screens/bonus_screen_gui_items_manager.h"
#include "game/screens/gui_handler.h"

namespace game {

ENGINE_COMPONENT(DailyBonusHandler);

std::span<const char* const> enumNames(SpinWheelElementType) {
    // Static, so the returned span stays valid after the call.
    static constexpr std::array<const char*, 3> names{"Chips", "FreeSpin", "NullBofnus"};
    return names;
}

void SpinWheelElements::fields(engine::Fields& f) {
    f("mPrefab", mPrefab);
    f("mSpinWheelElementType", mSpinWheelElementType);
    f("SpinWheelElementValue", SpinWheelElementValue);
    f("SpinWheelCountText", SpinWheelCountText);
}

namespace {
constexpr float kPrizeRadius = 5.5f;  // wheel units from the centre to each prize
// Prizes stand a little in front of the wheel's face, and their values in front of them.
constexpr float kPrizeLift = 0.8f, kCountLift = 1.f;
constexpr const char* kJackpotSound = "money jakpot";

// Sets the layer on the whole subtree, so that children of an instantiated prefab do not keep the
// layer they came with.
void setLayerDeep(engine::SceneObject& o, int layer) {
    o.setLayer(layer);
    for (std::size_t i = 0; i < o.childCount(); ++i) setLayerDeep(*o.child(i), layer);
}
}  // namespace

void DailyBonusHandler::fields(engine::Fields& f) {
    f("mSpinWheel", mSpinWheel);
    f("mArrSpinWheelElements", mArrSpinWheelElements);
    f("ShowAndRemoveDuration", ShowAndRemoveDuration);
    f("_CoinPosRef", _CoinPosRef);
    f("_SpinPosRef", _SpinPosRef);
    f("_WheelCamera", _WheelCamera);
    f("mfWheelScreenX", mfWheelScreenX);
}

void DailyBonusHandler::awake() { mInstance = this; }

void DailyBonusHandler::start() {
    placeWheelCamera();
    createAndShowDailyBonus();
}

// The wheel's camera looks straight at the wheel (so the prizes, which stand a little in front of its face,
// keep their places on it) and draws into the part of the screen left of the panel.
void DailyBonusHandler::placeWheelCamera() {
    // The view starts at the left edge and is twice as wide as the wheel's centre is far in, which
    // puts its middle on that centre. On screens wider than 4:3 the distance from the screen's
    // middle shrinks with the aspect, so it stays the same relative to the height. With
    // mfWheelScreenX 0.4 on 16:9, pull is 0.75, centre 0.425 and the width 0.85.
    engine::Camera* cam = _WheelCamera ? _WheelCamera->getComponent<engine::Camera>() : nullptr;
    const engine::Screen& screen = context().screen;
    if (!cam || screen.width <= 0 || screen.height <= 0) return;
    const float aspect = static_cast<float>(screen.width) / static_cast<float>(screen.height);
    const float pull = std::min(1.f, (4.f / 3.f) / aspect);
    const float centre = 0.5f + (mfWheelScreenX - 0.5f) * pull;
    cam->setRect({0, 0, std::clamp(2.f * centre, 0.1f, 1.f), 1});
}

void DailyBonusHandler::onDestroy() {
    // A newer instance may have taken the place in awake; its reference must not be cleared here.
    if (mInstance.get() == this) mInstance.reset();
}

int DailyBonusHandler::remainingSpins() const {
    return context().store ? context().store->getInt(store_keys::kRemainingSpins) : 0;
}

void DailyBonusHandler::remainingSpins(int spins) {
    // The store is written first and does not depend on the screen, which may be absent.
    if (context().store) context().store->setInt(store_keys::kRemainingSpins, spins);
    if (BonusScreenGUIItemsmanager* screen = _BonusScreenGUIItemsmanager.get()) screen->showRemainingSpins(spins);
}

void DailyBonusHandler::createAndShowDailyBonus() {
    // Works once per instance, so a repeated call neither builds a second wheel nor clears
    // spinRewards, the chips won so far.
    if (isDailyBonusDone) return;
    isDailyBonusDone = true;
    spinRewards = 0;
    buildWheel();
}

// Creates the wheel and its prizes but removes nothing: mWheel and the item list are simply
// overwritten, so an old wheel has to go through removeWheel first.
void DailyBonusHandler::buildWheel() {
    if (mSpinWheel.empty()) return;
    engine::SceneObject& w = scene().instantiate(mSpinWheel, &object());
    setLayerDeep(w, object().layer());
    mWheel = &w;
    const int n = static_cast<int>(mArrSpinWheelElements.size());
    if (auto* spinner = w.getComponent<SpinWheelHandler>()) spinner->noOfSectors = std::max(2, n);

    // A random order drawn without replacement.
    std::vector<int> left;
    for (int i = 0; i < n; ++i) left.push_back(i);
    mArrItemArrangement.clear();
    for (int i = 0; i < n; ++i) {
        // The entry at position i is the index of the prize in sector i. With three prizes, draws
        // of 2, 0, 0 take 2 from {0,1,2}, 0 from {0,1} and 1 from {1}, giving {2,0,1}.
        const int k = context().random.range(0, static_cast<int>(left.size()));
        mArrItemArrangement.push_back(left[k]);
        left.erase(left.begin() + k);
    }

    const SpinWheelHandler* spinner = w.getComponent<SpinWheelHandler>();
    const float offset = spinner ? spinner->AngleOffsetForFirstSector : 0.f;
    const engine::Vec3 centre = w.transform().position();
    mArrSpinWheelItems.clear();
    for (int i = 0; i < n; ++i) {
        const SpinWheelElements& p = mArrSpinWheelElements[mArrItemArrangement[i]];
        // The sector stays empty but keeps its place in the arrangement, so positions in
        // mArrSpinWheelItems need not match sector numbers.
        if (p.mPrefab.empty()) continue;
        // The half step puts the prize in the middle of its sector. The angle runs clockwise from
        // the top, hence sine for x and cosine for y: with 4 prizes and no offset the first stands
        // at 45 degrees, about (3.89, 3.89). Turning it by -a points its top outwards.
        const float a = offset + (360.f / static_cast<float>(n)) * (static_cast<float>(i) + 0.5f);
        const float rad = glm::radians(a);
        engine::SceneObject& item = scene().instantiate(p.mPrefab, &w);
        const engine::Vec3 spot(kPrizeRadius * std::sin(rad), kPrizeRadius * std::cos(rad), 0.f);
        item.transform().setPosition(centre + spot + engine::Vec3(0, 0, -kPrizeLift));
        item.transform().setLocalEulerAngles({0, 0, -a});
        setLayerDeep(item, object().layer());
        if (p.mSpinWheelElementType == SpinWheelElementType::Chips && !p.SpinWheelCountText.empty())
            if (engine::SceneObject* count = item.find(p.SpinWheelCountText)) {
                // The value rides on the wheel itself, nearer the camera, just inside the prize.
                const engine::Vec3 offset = count->transform().localPosition();
                // The offset was read before this, while it was still relative to the prize.
                count->setParent(&w, false);
                count->transform().setLocalEulerAngles({0, 0, -a});
                // A text 1.5 below the prize's middle ends up at radius 5.5 - 1.5 = 4 on the same
                // spoke.
                const float inward = -offset.y;
                count->transform().setPosition(centre + spot * ((kPrizeRadius - inward) / kPrizeRadius) +
                                               engine::Vec3(0, 0, -kCountLift));
                if (auto* text = count->getComponent<engine::TextMesh>()) text->setText(std::to_string(p.SpinWheelElementValue));
            }
        mArrSpinWheelItems.push_back(&item);
    }
}

void DailyBonusHandler::removeWheel() {
    // Objects already due for destruction are skipped, so none is destroyed twice, and the
    // references are dropped so that buildWheel starts clean.
    for (auto& item : mArrSpinWheelItems)
        if (item && !item->destroyRequested()) scene().destroy(*item);
    mArrSpinWheelItems.clear();
    if (mSelectedItem && !mSelectedItem->destroyRequested()) scene().destroy(*mSelectedItem);
    mSelectedItem.reset();
    if (mWheel && !mWheel->destroyRequested()) scene().destroy(*mWheel);
    mWheel.reset();
}

void DailyBonusHandler::spinSelected() {
    if (!mWheel) return;
    if (auto* spinner = mWheel->getComponent<SpinWheelHandler>()) {
        auto life = lifeToken();
        // The wheel reports back when this handler may already be gone, so the life token is
        // checked before the handler is touched.
        spinner->makeWheelToSpin([this, life](int selected) {
            if (life && life->alive) spinWheelCallBack(selected);
        });
    }
}

int DailyBonusHandler::prizeInSector(int selected) const {
    // Sectors are counted from 1, the arrangement from 0: with {2,0,1}, sector 1 holds prize 2. A
    // number outside the wheel gives -1, which the caller must check before indexing.
    const int i = selected - 1;
    if (i < 0 || i >= static_cast<int>(mArrItemArrangement.size())) return -1;
    return mArrItemArrangement[i];
}

engine::Vec3 DailyBonusHandler::coinDestination() const {
    engine::Vec3 to = _CoinPosRef ? _CoinPosRef->transform().position() : object().transform().position();
    // Towards the coin counter of the screen, where it is in the wheel's view.
    const BonusScreenGUIItemsmanager* screen = _BonusScreenGUIItemsmanager.get();
    const engine::Camera* cam = _WheelCamera ? _WheelCamera->getComponent<engine::Camera>() : nullptr;
    const engine::ScreenText* counter = screen ? screen->coinCounter() : nullptr;
    if (cam && counter && mWheel) {
        const engine::Rect r = counter->pixelRect();
        // The depth is measured along the camera's view direction, so the counter's middle on the
        // screen is turned into a world point at the wheel's distance. Without a camera, counter
        // or wheel the fixed reference stays the target.
        const float depth = glm::dot(mWheel->transform().position() - cam->transform().position(), cam->transform().forward());
        to = cam->screenToWorldPoint({r.x + r.width * 0.5f, r.y + r.height * 0.5f, depth});
    }
    return to;
}

// Pays the prize at once, before the flight, so the reward does not depend on the animation
// finishing. The spin itself is charged in selectedItemAnimationCompleted.
void DailyBonusHandler::spinWheelCallBack(int selected) {
    const int index = prizeInSector(selected);
    if (index < 0 || !mWheel) return;
    const SpinWheelElements& p = mArrSpinWheelElements[index];
    const engine::Vec3 W = mWheel->transform().position();
    engine::SceneObject& flying = scene().instantiate(p.mPrefab, mWheel.get());
    flying.setName("Selected Item");
    setLayerDeep(flying, object().layer());
    flying.transform().setPosition(W + engine::Vec3(0, 7, -kCountLift));
    // The copy is a child of the wheel, which has been turned by the spin; setting the world
    // rotation stands it upright.
    flying.transform().setRotation(engine::Quat(1, 0, 0, 0));
    if (p.mSpinWheelElementType == SpinWheelElementType::Chips && !p.SpinWheelCountText.empty())
        if (engine::SceneObject* count = flying.find(p.SpinWheelCountText))
            if (auto* text = count->getComponent<engine::TextMesh>()) text->setText(std::to_string(p.SpinWheelElementValue));
    mSelectedItem = &flying;

    engine::Vec3 to = W;
    bool rewarded = true;
    switch (p.mSpinWheelElementType) {
    case SpinWheelElementType::FreeSpin:
        // With 1 spin left and a prize of 2 the count goes to 3 now and to 2 when the flight ends.
        remainingSpins(remainingSpins() + p.SpinWheelElementValue);
        to = _SpinPosRef ? _SpinPosRef->transform().position() : W;
        break;
    case SpinWheelElementType::Chips: {
        spinRewards += p.SpinWheelElementValue;
        GameManager* gm = GameManager::instance.get();
        PlayerManager* wallet = gm ? gm->scrPlayerManager.get() : nullptr;
        // The wallet takes the chips when there is one, otherwise they go straight to the store;
        // doing both would risk paying twice.
        if (wallet) wallet->SetTotalCoinStatus(eOperation::Add, p.SpinWheelElementValue);
        else if (engine::Store* s = context().store) s->setInt("TotalCoin", s->getInt("TotalCoin") + p.SpinWheelElementValue);
        if (GUIHandler* gui = GUIHandler::instance.get()) gui->CheckCoinStatus();
        to = coinDestination();
        break;
    }
    // Pays nothing and plays no sound; the prize flies to the wheel's centre and the spin still
    // counts.
    default: rewarded = false; break;
    }
    if (rewarded) SoundManager::Instance(*this).PlaySFX(kJackpotSound);

    const float x0 = flying.transform().position().x;
    const float q = context().random.range(0.f, 1.f) > 0.5f ? 1.f : -1.f;
    // Bends the path away from the target by half the distance, then 3 to 5 units to a random
    // side. From x 0 to -8 with q = 1 and a draw of 4, m is 4 + 4 = 8.
    const float m = (x0 - to.x) * 0.5f + q * context().random.range(3.f, 5.f);
    auto& path = flying.addComponent<CBezierTo>();
    path.actionWith(&flying, {to.x, to.y}, {W.x + m, W.y + 11}, {W.x + m, W.y + 1}, 0.5f);
    auto& ease = flying.addComponent<CEaseExponential>();
    ease.actionWithAction(&path, EaseType::EaseOut);
    auto& hold = flying.addComponent<CDelayTime>();
    hold.actionWithDuration(0.2f);
    auto& done = flying.addComponent<CCallFunc>();
    auto life = lifeToken();
    done.actionWithCallBack([this, life] {
        if (life && life->alive) selectedItemAnimationCompleted();
    });
    auto& seq = flying.addComponent<CSequence>();
    // The path is not listed itself, because the ease drives it.
    seq.actionWithActions({&ease, &hold, &done});
    seq.runAction();
}

// The new count is stored before the button is refreshed. After the last spin of a batch the old
// wheel stays and the countdown restarts; otherwise a new wheel is built first, as spinSelected
// does nothing without one.
void DailyBonusHandler::selectedItemAnimationCompleted() {
    const int left = remainingSpins() - 1;
    remainingSpins(left);
    BonusScreenGUIItemsmanager* screen = _BonusScreenGUIItemsmanager.get();
    if (screen) screen->showCollectedCoins(spinRewards);
    if (left < 1) {
        if (screen) screen->EnableSpinButton();
        if (auto* timer = getComponent<BonusHandler>()) timer->resetTimer();
        if (mSelectedItem && !mSelectedItem->destroyRequested()) scene().destroy(*mSelectedItem);
        mSelectedItem.reset();
        return;
    }
    resetSpinWheel();
    if (screen) screen->EnableSpinButton();
}

void DailyBonusHandler::resetSpinWheel() {
    removeWheel();
    buildWheel();
}

// Called by BonusHandler when the countdown ends on this object. It sets the count instead of
// adding to it, so spins left over do not pile up.
void DailyBonusHandler::ActivateSpinsAfterTimer() {
    remainingSpins(BonusHandler::kSpinsPerBatch);
    if (BonusScreenGUIItemsmanager* screen = _BonusScreenGUIItemsmanager.get()) screen->EnableSpinButton();
}

}  // namespace game
