#pragma once
// "TimeAttackHUDScreen": the in-play HUD of both modes. Shows the score, the balls (left in a level, bowled
// against the clock), the score multiplier, the objective or the clock, the pause button and the two power-up
// buttons, which arm the next ball with a bomb or a splitter and are live only between deliveries. Its
// entry starts the bowling; while it stands it brings the instruction pop-up back every `_fDelayTime` s.
#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;
class ProgrssbarScript;

class GamePlayHUDScreenManager : public GUIItemsManager {
public:
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> _sGUIHandler;
    engine::Ref<engine::ScreenText> TimeProgressingText, BallCountText, ScoreText, ObjectiveText;
    engine::Ref<engine::ScreenText> BombCountText, SplitterContText, MultiplierText;
    /// The clock's bar of time left (the item "TimeProgressBar"); linked into the clock against the clock.
    engine::Ref<ProgrssbarScript> _sProgrssbarScript;
    float _fDelayTime = 45.f;  ///< seconds between instruction pop-ups
    bool mbpause = false;      ///< the instruction timer runs
    float startTime = 0;

    /// Power-ups in stock get a live button and show their count; an empty stock shows no count.
    void activateTabs();
    /// Both buttons off and both counts empty (a ball is on its way).
    void deactivateTabs();
    void LoadInsruction();
    void BGDestroy() {}
    /// Writes score, balls and multiplier from the match controller (every frame).
    void refreshReadouts();
    /// The HUD frames play rather than hiding it.
    bool hidesPlay() const override { return false; }

    void start() override;
    void onEnable() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void armPowerUp(bool bomb);
    void tintTimeBar();
    void pause();
    bool timeMode() const;
};

}  // namespace game
