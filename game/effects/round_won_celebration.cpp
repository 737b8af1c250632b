/*
 * Waits until the screen on its object has finished entering, then once sets off two confetti
 * bursts, a burst on each visible star in turn and a stream of coins. Positions are measured when
 * the celebration begins, while stars and coins follow through delayed calls. Whatever spawn
 * creates is remembered, so that leaving the screen also removes effects still running.
 */
#include "game/effects/round_won_celebration.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/time.h"
#include "game/effects/coin_fly_in.h"
#include "game/effects/screen_burst.h"
#include "game/effects/screen_piece.h"
#include "game/gui/gui_items_manager.h"
#include "game/screens/gui_handler.h"

namespace game {

ENGINE_COMPONENT(RoundWonCelebration);

void RoundWonCelebration::fields(engine::Fields& f) {
    f("mConfetti", mConfetti);
    f("mStarBurst", mStarBurst);
    f("mCoinFlyIn", mCoinFlyIn);
    f("mStrStars", mStrStars);
    f("mStrCoinFrom", mStrCoinFrom);
    f("mStrCoinTo", mStrCoinTo);
    f("mfStarInterval", mfStarInterval);
    f("mfCoinDelay", mfCoinDelay);
    f("miCoinsPerPiece", miCoinsPerPiece);
    f("mfDepth", mfDepth);
    f("mfMaxWait", mfMaxWait);
}

void RoundWonCelebration::update() {
    if (started_) return;
    waited_ += static_cast<float>(time().delta());
    const GUIItemsManager* screen = getComponent<GUIItemsManager>();
    // An object without a GUIItemsManager counts as settled. The time limit below keeps an
    // entrance that never ends from holding back the celebration.
    const bool settled = !screen || screen->State() != eGUI_ITEMS_MANAGER_STATE::Enter;
    if (settled || waited_ >= mfMaxWait) celebrate();
}

// x and y are fractions of the screen. The copy is made without a parent, so effects_ is what lets
// onDestroy find it again.
engine::SceneObject* RoundWonCelebration::spawn(const engine::TemplateRef& fx, float x, float y) {
    if (fx.empty()) return nullptr;
    engine::SceneObject& o = scene().instantiate(fx.name, {x, y, mfDepth}, engine::Quat{1, 0, 0, 0});
    effects_.emplace_back(&o);
    return &o;
}

// Without a GUIHandler in the scene this gives 0, which leaves out the coin stream.
int RoundWonCelebration::coinsEarned() const {
    const GUIHandler* gui = scene().findComponent<GUIHandler>();
    return gui ? gui->CurrentLevelCoin() : 0;
}

void RoundWonCelebration::celebrate() {
    // Set before anything is spawned, so update cannot begin a second celebration.
    started_ = true;
    const engine::Vec2 screen = screen_piece::screenSize(*this);
    // The two directions mirror each other, each 28 away from 90.
    if (engine::SceneObject* left = spawn(mConfetti, 0.02f, 0.02f))
        if (auto* b = left->getComponent<ScreenBurst>()) b->mfDirection = 62;
    if (engine::SceneObject* right = spawn(mConfetti, 0.98f, 0.02f))
        if (auto* b = right->getComponent<ScreenBurst>()) b->mfDirection = 118;

    float delay = 0.1f;
    for (const std::string& name : mStrStars) {
        const engine::SceneObject* star = object().find(name);
        // A missing or hidden star takes no time slot: if only the first and third show, their
        // bursts come at 0.1 s and 0.1 s + mfStarInterval.
        if (!star || !star->activeInHierarchy()) continue;
        const engine::Vec2 at = screen_piece::centreOf(*star);
        const engine::TemplateRef fx = mStarBurst;
        invoke(delay, [this, fx, at, screen] { spawn(fx, at.x / screen.x, at.y / screen.y); });
        delay += mfStarInterval;
    }

    const int coins = coinsEarned();
    const engine::SceneObject* from = object().find(mStrCoinFrom);
    const engine::SceneObject* to = object().find(mStrCoinTo);
    // Only the coins are skipped here; confetti and star bursts are already under way.
    if (coins <= 0 || !from || !to || mCoinFlyIn.empty()) return;
    const engine::Vec2 a = screen_piece::centreOf(*from), b = screen_piece::centreOf(*to);
    // At 50 coins per piece, 120 coins give 2, raised to 3, and 1000 give 20, cut to 10. The inner
    // max prevents a division by zero.
    const int pieces = std::clamp(coins / std::max(1, miCoinsPerPiece), 3, 10);
    invoke(mfCoinDelay, [this, a, b, pieces, screen] {
        engine::SceneObject* fly = spawn(mCoinFlyIn, a.x / screen.x, a.y / screen.y);
        // CoinFlyIn works in pixels while spawn takes fractions, so `a` is used in both forms. The
        // values are set right after the copy is made because CoinFlyIn::start reads them.
        if (auto* c = fly ? fly->getComponent<CoinFlyIn>() : nullptr) {
            c->mvFrom = a;
            c->mvTo = b;
            c->miCount = pieces;
        }
    });
}

// An object whose removal has been requested may still be reachable through its Ref, so it is
// filtered out and onDestroy does not request it again.
std::vector<engine::SceneObject*> RoundWonCelebration::liveEffects() const {
    std::vector<engine::SceneObject*> out;
    for (const auto& e : effects_)
        if (engine::SceneObject* o = e.get(); o && !o->destroyRequested()) out.push_back(o);
    return out;
}

void RoundWonCelebration::onDestroy() {
    for (engine::SceneObject* o : liveEffects()) scene().destroy(*o);
}

}  // namespace game
