/*
 * Builds the in-play display once, then keeps it current by polling. start finds the labels, hides
 * the items of the mode not being played and links itself to the match controller's clock and
 * bowler; lateUpdate then re-reads score, balls and multiplier. The bowler calls back to switch
 * the two power-up buttons, and a tap on one arms the next ball and switches both off. The end of
 * the entry animation enables bowling and starts the hint timer, which fixedUpdate advances.
 * onDestroy removes the bowler's callback.
 */
#include "game/screens/game_play_hud_screen_manager.h"

#include <cstdio>
#include <string>

#include "engine/scene/engine_context.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/progrssbar_script.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/bowler_controller.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(GamePlayHUDScreenManager);

namespace {
/// A float as the clock shows its allowance: "60", "12.5".
std::string floatText(float v) {
    // `%g` prints at most six significant digits, so its longest result fits well inside 32 bytes.
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}
}  // namespace

void GamePlayHUDScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_fDelayTime", _fDelayTime);
}

// Reads the mode afresh at each call. Without a match controller it answers false, so the HUD
// falls back to the level layout.
bool GamePlayHUDScreenManager::timeMode() const {
    const GameManager* gm = _sGameManager.get();
    return gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED;
}

void GamePlayHUDScreenManager::start() {
    ExternalInterfaceHandler::Instance(*this).GenericAppEvents("Session", "GamePlay", "Success");
    Init();
    _sGameManager = matchController();
    _sGUIHandler = interfaceController();
    GameManager* gm = _sGameManager.get();
    GUIHandler* gui = _sGUIHandler.get();
    if (gui) {
        gui->_GamePlayHUDManager = this;
        gui->noteRoundStarted();
    }
    // Fills only an empty reference, so a label linked before start keeps its link.
    auto text = [&](engine::Ref<engine::ScreenText>& ref, const char* name) {
        if (!ref) ref = screenTextNamed(object(), name);
    };
    text(TimeProgressingText, "TimeProgressingText");
    text(BallCountText, "BallCountText");
    text(ScoreText, "ScoreText");
    text(ObjectiveText, "ObjectiveText");
    text(BombCountText, "BombCountText");
    text(SplitterContText, "SplitterCountText");
    text(MultiplierText, "MultiplierText");
    if (!_sProgrssbarScript)
        if (engine::SceneObject* bar = object().find("TimeProgressBar")) _sProgrssbarScript = bar->getComponent<ProgrssbarScript>();
    // A level shows its objective; the clock shows instead against the clock.
    if (timeMode()) {
        hideItem(*this, "ObjectivePanel");
        hideItem(*this, "ObjectiveText");
    } else {
        hideItem(*this, "TimePanel");
        hideItem(*this, "TimeIcon");
        hideItem(*this, "TimeProgressingText");
        hideItem(*this, "TimeBarTrack");
        hideItem(*this, "TimeProgressBar");
        if (gui && ObjectiveText) ObjectiveText->setText(gui->getObjectiveInGamePlayHUD());
    }

    // Index 0 is the bomb and 1 the splitter; activateTabs pairs its stocks and counts with the
    // same indexes.
    setAsTabButton("BombButton");
    setAsTabButton("SplitterButton");
    // Both go off first because activateTabs only switches buttons on: with an empty stock it
    // leaves the button as it finds it.
    setButtonActive(0, false);
    setButtonActive(1, false);
    if (gm) {
        setScreenText(BombCountText.get(), std::to_string(gm->BombAvailableLevel()));
        setScreenText(SplitterContText.get(), std::to_string(gm->SplitterAvailableLevel()));
        if (timeMode()) {
            TimeModeController& clock = gm->_TimeModeController;
            clock._timeText = TimeProgressingText;
            clock._BallsCountText = BallCountText;
            clock._ScoreText = ScoreText;
            clock._ProgressBarScript = _sProgrssbarScript;
            setScreenText(TimeProgressingText.get(), floatText(clock.TotalTimeAvailable));
        }
        if (BowlerController* bowler = gm->_sBowlerController.get()) {
            // The bowler keeps this callback, which holds a bare `this`. The captured token tells
            // it when the HUD has gone, so a late call returns before touching the object.
            auto life = lifeToken();
            bowler->onPowerUpButtons = [this, life](bool on) {
                if (!life || !life->alive) return;
                if (on) activateTabs();
                else deactivateTabs();
            };
        }
    }
    onTap("PauseButton", [this] { pause(); });
    onTap("BombButton", [this] { armPowerUp(true); });
    onTap("SplitterButton", [this] { armPowerUp(false); });
    activateTabs();
    invoke(0.5, [this] { BGDestroy(); });
    refreshReadouts();
}

void GamePlayHUDScreenManager::onEnable() {
    ExternalInterfaceHandler& hub = ExternalInterfaceHandler::Instance(*this);
    hub.SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
    hub.SetExternalBackGroundAds(eEXTERNAL_BackGround_FullAds::Deactivate);
}

// Counterpart of onEnable: full-screen background ads stay off from the moment the HUD is enabled
// until its exit animation ends.
void GamePlayHUDScreenManager::OnExitAnimationCompleted() {
    ExternalInterfaceHandler::Instance(*this).SetExternalBackGroundAds(eEXTERNAL_BackGround_FullAds::Activate);
}

void GamePlayHUDScreenManager::onDestroy() {
    if (GameManager* gm = _sGameManager.get()) {
        if (BowlerController* bowler = gm->_sBowlerController.get()) bowler->onPowerUpButtons = nullptr;
        TimeModeController& clock = gm->_TimeModeController;
        // Compared before clearing, so a link that another HUD has since put into the clock stays
        // in place.
        if (clock._timeText == TimeProgressingText) clock._timeText.reset();
        if (clock._ProgressBarScript == _sProgrssbarScript) clock._ProgressBarScript.reset();
    }
}

void GamePlayHUDScreenManager::activateTabs() {
    GameManager* gm = _sGameManager.get();
    if (!gm) return;
    const int stock[2] = {gm->BombAvailableLevel(), gm->SplitterAvailableLevel()};
    engine::ScreenText* counts[2] = {BombCountText.get(), SplitterContText.get()};
    for (int i = 0; i < 2; ++i) {
        if (stock[i] > 0) {
            setButtonActive(i, true);
            setScreenText(counts[i], std::to_string(stock[i]));
        } else {
            setScreenText(counts[i], "");
        }
    }
}

void GamePlayHUDScreenManager::deactivateTabs() {
    setButtonActive(0, false);
    setButtonActive(1, false);
    setScreenText(BombCountText.get(), "");
    setScreenText(SplitterContText.get(), "");
}

// The order matters: deactivateTabs blanks both counts, so the chosen one is written back
// afterwards. Arming a bomb therefore leaves the bomb count showing and the splitter count empty,
// with both buttons off.
void GamePlayHUDScreenManager::armPowerUp(bool bomb) {
    GameManager* gm = _sGameManager.get();
    if (!gm) return;
    gm->SettingNextBallPowerUp(bomb ? POWERUPTYPE::BOMB : POWERUPTYPE::SPLITTER);
    gm->GetScoreMultiplier();
    deactivateTabs();
    if (bomb) setScreenText(BombCountText.get(), std::to_string(gm->BombAvailableLevel()));
    else setScreenText(SplitterContText.get(), std::to_string(gm->SplitterAvailableLevel()));
}

void GamePlayHUDScreenManager::pause() {
    GameManager* gm = _sGameManager.get();
    // Only a round in play pauses: not once it is over, nor twice.
    if (!gm || (gm->_eGameStatesType != eGameStates::GameRunning && gm->_eGameStatesType != eGameStates::GameStart))
        return;
    gm->UpdaatingGameStates(eGameStates::GamePaused);
}

// Back acts like the pause button, but it must check the slot itself: with no slot, or one whose
// input is switched off, it does nothing.
void GamePlayHUDScreenManager::OnBackButton() {
    if (_screenManager && _screenManager->isInputEnabled()) pause();
}

// Bowling waits for this so that no ball comes while the HUD is still moving in. Despite its name,
// `mbpause` set to true lets the hint timer run.
void GamePlayHUDScreenManager::OnEntryAnimationCompleted() {
    if (GameManager* gm = _sGameManager.get())
        if (BowlerController* bowler = gm->_sBowlerController.get()) bowler->EnableBowling();
    startTime = 0;
    mbpause = true;
}

void GamePlayHUDScreenManager::fixedUpdate() {
    if (!mbpause) return;
    // A paused round keeps the time already counted and goes on from there when play resumes.
    if (GameManager* gm = _sGameManager.get(); gm && gm->_eGameStatesType == eGameStates::GamePaused) return;
    startTime += static_cast<float>(time().delta());
    // The count runs on while the power-up screen is up, so the hint is delayed, not dropped. With
    // a 45 s delay and that screen up from 40 s to 50 s, the hint is asked for just after 50 s.
    if (startTime >= _fDelayTime && !scene().find("PowerUpTypeScreen(Clone)")) {
        mbpause = false;
        LoadInsruction();
    }
}

// Restarts the timer before asking for the hint, so the next one is a full delay away even when
// the interface controller has no slot that can show it.
void GamePlayHUDScreenManager::LoadInsruction() {
    startTime = 0;
    mbpause = true;
    if (GUIHandler* gui = _sGUIHandler.get()) gui->LoadInsructionScreen();
}

void GamePlayHUDScreenManager::lateUpdate() { refreshReadouts(); }

void GamePlayHUDScreenManager::refreshReadouts() {
    const GameManager* gm = _sGameManager.get();
    if (!gm) return;
    setScreenText(ScoreText.get(), std::to_string(gm->scoreStatus()));
    // Counts up against the clock and down in a level: 5 thrown of 12 shows 7. A count past the
    // allowance would go negative and is shown as 0.
    const int balls = timeMode() ? gm->_BallThrownCount : gm->CurrentLevelBallCountValue - gm->_BallThrownCount;
    setScreenText(BallCountText.get(), std::to_string(balls < 0 ? 0 : balls));
    // Called through a const pointer, so despite its name this is a read and can be repeated each
    // frame.
    setScreenText(MultiplierText.get(), "X" + std::to_string(gm->IncrementScoreMultiplier()));
    if (timeMode()) tintTimeBar();
}

void GamePlayHUDScreenManager::tintTimeBar() {
    // The bar of time left turns from green to amber to red as the clock runs down (its alpha is the
    // entry animation's).
    const ProgrssbarScript* bar = _sProgrssbarScript.get();
    auto* image = bar ? bar->getComponent<engine::ScreenImage>() : nullptr;
    if (!image) return;
    const float left = bar->_Completion;
    // Both limits are strict: exactly 0.5 is already amber and exactly 0.2 already red.
    engine::Color c = left > 0.5f ? engine::Color{0.263f, 0.627f, 0.278f, 1}    // #43A047
                      : left > 0.2f ? engine::Color{1.f, 0.702f, 0.f, 1}        // #FFB300
                                    : engine::Color{0.898f, 0.224f, 0.208f, 1};  // #E53935
    c.a = image->color().a;
    image->setColor(c);
}

}  // namespace game
