// The match controller: creation, the state machine, the per-frame step and the resets. The time-mode clock
// and its restarts are in game_manager_time_mode.cpp; score, balls, power-ups and the round result in
// game_manager_round.cpp; the calls into the batsman, bowler, wallet, bonus creator and sound in
// game_manager_links.cpp; the swipe and the stroke in game_manager_swipe.cpp.
#include "game/core/game_manager.h"

#include <cmath>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/event_manager.h"
#include "game/core/score_separator.h"

namespace game {
namespace {

/// First component in `root`'s tree (root included) that offers a street score display.
engine::Component* findScoreDisplay(engine::SceneObject& root) {
    for (std::size_t i = 0; i < root.componentCount(); ++i)
        if (dynamic_cast<StreetScoreDisplay*>(&root.component(i))) return &root.component(i);
    for (std::size_t i = 0; i < root.childCount(); ++i)
        if (auto* c = findScoreDisplay(*root.child(i))) return c;
    return nullptr;
}

}  // namespace

GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::fields(engine::Fields& f) {
    f("_eGameStatesType", _eGameStatesType);
    f("_eCOUNTRY", _eCOUNTRY);
    f("_CountryStatus", _CountryStatus);
    f("_tswipeEndPos", _tswipeEndPos);
    f("BatsmanTemplate", BatsmanTemplate);
    f("BowlerTemplate", BowlerTemplate);
    f("WIStreetTemplate", WIStreetTemplate);
    f("SAStreetTemplate", SAStreetTemplate);
    f("IndiaStreetTemplate", IndiaStreetTemplate);
    f("_instantiatedCountry", _instantiatedCountry);
    f("_LevelHudHandler", _LevelHudHandler);
    f("_GAMEMODE", _GAMEMODE);
    f("_TimeModeController", _TimeModeController);
    f("_IsTutorialEnabled", _IsTutorialEnabled);
    f("mfWaitingTimeForNextScore", mfWaitingTimeForNextScore);
    f("mfDiffForNextScoreToShow", mfDiffForNextScoreToShow);
    f("miScoreForIndividualRemainingBall", miScoreForIndividualRemainingBall);
    f("mnPosToCreatScore", mnPosToCreatScore);
    f("mfDelatNeeded", mfDelatNeeded);
    f("CheckBuild", CheckBuild);
    linkFields(f);
}

// ---- creation ----

void GameManager::awake() {
    instance = this;
    subscribeEvents(true);
    linkSiblings();

    // Lifetime achievement counters: zero on the first launch, from the store afterwards.
    if (engine::Store* store = context().store) {
        if (firstTimeFlag() == 0) {
            OrlandoAchievementCount = SplitterAchievementCount = BombAchievementCount = BonusSpinAchievementCount = 0;
            for (const char* key : {"500000Score", "Orlando", "Bomb", "Splitter", "BonusAchievement"}) store->setInt(key, 0);
        } else {
            BombAchievementCount = store->getInt("BombAchievementCount");
            SplitterAchievementCount = store->getInt("SplitterAchievementCount");
            OrlandoAchievementCount = store->getInt("OrlandoAchievementCount");
            BonusSpinAchievementCount = store->getInt("BonusSpinAchievementCount");
        }
    }

    // A street already in the scene decides the country.
    if (CheckBuild) {
        struct Named {
            const char* name;
            COUNTRY country;
        };
        for (Named n : {Named{"Sa", COUNTRY::SA}, Named{"WI", COUNTRY::WI}, Named{"India", COUNTRY::IND}}) {
            if (engine::SceneObject* street = scene().find(n.name)) {
                _eCOUNTRY = n.country;
                _instantiatedCountry = street;
                if (engine::Component* display = findScoreDisplay(*street)) mScoreSeparator = display;
                break;
            }
        }
    }
}

void GameManager::onDestroy() {
    subscribeEvents(false);
    if (instance.get() == this) instance.reset();
}

void GameManager::subscribeEvents(bool on) {
    const GameEvent pause = GameEvent::bind(this, &GameManager::Pause);
    const GameEvent resume = GameEvent::bind(this, &GameManager::Resume);
    const GameEvent quit = GameEvent::bind(this, &GameManager::Quit);
    if (on) {
        EventManager::Pause.subscribe(pause);
        EventManager::Resume.subscribe(resume);
        EventManager::Quit.subscribe(quit);
    } else {
        EventManager::Pause.unsubscribe(pause);
        EventManager::Resume.unsubscribe(resume);
        EventManager::Quit.unsubscribe(quit);
    }
}

IMatchHost* GameManager::GUIHost() const {
    if (engine::Component* c = _sGUIHandler.get())
        if (auto* host = dynamic_cast<IMatchHost*>(c)) return host;
    // The host may have been added after the controller woke: look again among the siblings.
    for (std::size_t i = 0; i < object().componentCount(); ++i) {
        engine::Component& c = object().component(i);
        if (c.destroyed()) continue;
        if (auto* host = dynamic_cast<IMatchHost*>(&c)) {
            const_cast<GameManager*>(this)->_sGUIHandler = &c;
            return host;
        }
    }
    return nullptr;
}

const LevelsDetails* GameManager::currentLevelDetails() const {
    IMatchHost* host = GUIHost();
    return host ? host->currentLevelDetails() : nullptr;
}

ScoreSeparator* GameManager::scoreSeparator() const {
    if (auto* display = dynamic_cast<StreetScoreDisplay*>(mScoreSeparator.get())) return &display->scoreSeparator();
    return nullptr;
}

// ---- placing the match ----

void GameManager::InstantiateCountry() {
    engine::AssetLibrary* assets = context().assets;
    auto copy = [&](const engine::TemplateRef& t, const char* what) -> engine::SceneObject* {
        if (t.empty() || !assets || !assets->hasTemplate(t.name)) {
            engine::logLine(std::string("GameManager: no ") + what + " template" + (t.empty() ? "" : " \"" + t.name + "\""));
            return nullptr;
        }
        return &scene().instantiate(t);
    };
    if (!CheckBuild) {
        const engine::TemplateRef& street = _eCOUNTRY == COUNTRY::SA    ? SAStreetTemplate
                                            : _eCOUNTRY == COUNTRY::IND ? IndiaStreetTemplate
                                                                        : WIStreetTemplate;
        if (engine::SceneObject* s = copy(street, "street")) {
            _instantiatedCountry = s;
            playStreetTune(_eCOUNTRY);
            mScoreSeparator = findScoreDisplay(*s);
        }
    }
    engine::SceneObject* batsman = copy(BatsmanTemplate, "batsman");
    if (batsman) batsman->setActive(true);
    engine::SceneObject* bowler = copy(BowlerTemplate, "bowler");
    linkFigures(batsman, bowler);
}

// ---- state machine ----

void GameManager::UpdaatingGameStates(eGameStates s) {
    _eGameStatesType = s;
    IMatchHost* host = GUIHost();
    switch (s) {
    case eGameStates::GameStart:
        starsRecorded_ = false;
        if (_GAMEMODE == GAMEMODE::TIMEBASED) noteTimeGameStart();
        roundLostPending_ = false;
        scoreClosed_ = false;
        EventManager::GameStartTrigger();
        InstantiateElements();
        break;
    case eGameStates::GameRunning: break;
    case eGameStates::GamePaused:
        EventManager::GamePauseTrigger();
        // After the listeners, which freeze their own clips and bodies: the hold takes what is still moving.
        pauseHold_.hold(scene(), static_cast<float>(time().time()));
        break;
    case eGameStates::GameResume:
        EventManager::GameResumeTrigger();
        pauseHold_.release(static_cast<float>(time().time()));
        _eGameStatesType = eGameStates::GameRunning;
        // A resume that ends the start wait starts play, and the clock with it, at once.
        if (startWaitPending_) {
            startWaitPending_ = false;
            if (_GAMEMODE == GAMEMODE::TIMEBASED) startClock();
        }
        break;
    case eGameStates::GameReplay:
        pauseHold_.release(static_cast<float>(time().time()));
        ReplayLevel();
        EventManager::GameReplayTrigger();
        break;
    case eGameStates::GameNextLevel:
        pauseHold_.release(static_cast<float>(time().time()));
        NextLevel();
        EventManager::GameNextLevelTrigger();
        break;
    case eGameStates::GameQuit:
        pauseHold_.release(static_cast<float>(time().time()));
        EventManager::GameQuitTrigger();
        break;
    case eGameStates::GameTimeOver:
        EventManager::GameOverTrigger();
        if (_GAMEMODE == GAMEMODE::TIMEBASED) {
            // Play stops with the clock: the bowler bowls no more and the batsman takes his bow.
            playersGameOver(true);
            TimeModeTimeOverEvent();
        }
        break;
    case eGameStates::GameRoundOff:
        CheckAchievement();
        if (host) host->DisableInput();
        break;
    }
}

void GameManager::InstantiateElements() {
    if (IMatchHost* host = GUIHost()) {
        miBombAvailableCountLevel += host->CurrentBombPowerUpCount();
        miSplitterCountLevel += host->CurrentSplitterpowerUpCount();
    }
    startWaitPending_ = true;
    startRoutine(_enableGame(1.f));
}

engine::Routine GameManager::_enableGame(float _fWaitingTime) {
    const std::uint64_t start = ++startSerial_;
    co_await engine::wait(_fWaitingTime);
    // Only the latest start acts, and only if nothing (a pause, a quit) has changed the state meanwhile.
    if (start != startSerial_ || _eGameStatesType != eGameStates::GameStart) co_return;
    startWaitPending_ = false;
    _eGameStatesType = eGameStates::GameRunning;
    if (_GAMEMODE == GAMEMODE::TIMEBASED) startClock();
}

void GameManager::update() {
    // The frame-rate measure runs in every state: it is read at the level-loaded screen. It counts simulation
    // frames, which run at their fixed rate however slowly the display draws, so a slow display never boosts the
    // animations: the game plays the same on it.
    fpsWindowTime_ += time().unscaledDelta();
    ++fpsWindowFrames_;
    if (fpsWindowTime_ >= 0.5f) {
        // Read to a hundredth, so that 40 frames in a second reads as 40 whatever the rounding of the sum.
        fps_ = static_cast<float>(std::round(fpsWindowFrames_ / fpsWindowTime_ * 100.0) / 100.0);
        fpsWindowTime_ = 0;
        fpsWindowFrames_ = 0;
    }
    if (_eGameStatesType != eGameStates::GameRunning) return;
    ControllUtility();
    if (_GAMEMODE == GAMEMODE::TIMEBASED && _eGameStatesType == eGameStates::GameRunning) runClock();
}

void GameManager::Pause() {
    setEnabled(false);
    pausedAt_ = time().time();
}

void GameManager::Resume() {
    setEnabled(true);
    // The clock stands still while the game is paused.
    if (_GAMEMODE == GAMEMODE::TIMEBASED && !startWaitPending_ && pausedAt_ >= 0)
        _TimeModeController.StartTime += static_cast<float>(time().time() - pausedAt_);
    pausedAt_ = -1;
}

void GameManager::Quit() {
    setEnabled(true);
    ResetAllGameManagerValue();
}

void GameManager::ReplayLevel() {
    setEnabled(true);
    if (IMatchHost* host = GUIHost()) {
        host->createBGState("open");
        host->LoadScreen("LevelLoadingScreenFromReplay");
    }
    ResetAllGameManagerValue();
}

void GameManager::NextLevel() {
    setEnabled(true);
    if (IMatchHost* host = GUIHost()) {
        host->createBGState("open");
        const int next = host->miCurrentLevel() + 1;
        host->miCurrentLevel(next);
        host->_ClickedLevelIndex(next);
        host->LoadScreen("LevelLoadingScreenFromNext");
    }
    ResetAllGameManagerValue();
}

void GameManager::ResetAllGameManagerValue() {
    _BallThrownCount = 0;
    _iScore = 0;
    miBombAvailableCountLevel = miSplitterCountLevel = 0;
    _ProgressionOfLevel = 0;
    mfWaitingTimeForNextScore = 0.2f;
    mfDiffForNextScoreToShow = 0.3f;
    CurrentLevelBallCountValue = 0;
    mbLevelCheckCondition = true;  // a new round has not met its objective yet
    resetHitCounters();
    // Remaining-ball bonuses and result calls still pending belong to the round just left.
    ++roundSerial_;
    roundLostPending_ = false;
    scoreClosed_ = false;
}

// ---- frame rate ----

float GameManager::measuredFps() const { return fps_; }

void GameManager::checkForFps() {
    DoBoostAnimations = measuredFps() < 40.f;
    if (DoBoostAnimations) boostPlayers();
}

ENGINE_COMPONENT(GameManager);

}  // namespace game
