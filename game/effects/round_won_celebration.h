#pragma once
// The won round's celebration, on the success screen: once the screen has settled, confetti shoots up from
// both lower corners, each star won bursts in turn, and the coins earned fly from the earned-coins icon into
// the wallet. The effects are screen-space objects of their own above the screen; leaving the screen early
// takes them away with it.
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class RoundWonCelebration : public engine::Component {
public:
    engine::TemplateRef mConfetti{"ConfettiBurst"};
    engine::TemplateRef mStarBurst{"StarBurst"};
    engine::TemplateRef mCoinFlyIn{"CoinFlyIn"};
    std::vector<std::string> mStrStars{"Star1", "Star2", "Star3"};
    std::string mStrCoinFrom = "CoinEarnedIcon", mStrCoinTo = "WalletIcon";
    float mfStarInterval = 0.22f;  ///< s between the stars' bursts
    float mfCoinDelay = 0.45f;     ///< s after settling before the coins leave
    int miCoinsPerPiece = 5;       ///< coins earned per flying coin (3 to 10 fly)
    float mfDepth = 20;            ///< drawing order, above the screen's items
    float mfMaxWait = 2.f;         ///< s to wait for the screen to settle at most

    bool celebrated() const { return started_; }
    /// The effects made so far and still showing.
    std::vector<engine::SceneObject*> liveEffects() const;

    void update() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void celebrate();
    engine::SceneObject* spawn(const engine::TemplateRef& fx, float viewportX, float viewportY);
    int coinsEarned() const;
    std::vector<engine::Ref<engine::SceneObject>> effects_;
    bool started_ = false;
    float waited_ = 0;
};

}  // namespace game
