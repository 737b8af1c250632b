/*
 * Drives whole rounds without drawing anything: screen requests are noted by name, and delayed
 * calls take the place of the screens' own timing. The catalogue is read in awake(), and start()
 * builds the progress record and picks the first game from the launch options. Starting a level or
 * time game prepares the manager and leads into beginRound(), which fires GameStart and then
 * enables bowling. Results come back through ShowLevelResult() or the time game's end screen;
 * stars must be reported before the result is shown, since the round record reads them. A request
 * for a loading screen closes the loop by starting the clicked level.
 */
#include "game/core/match_host_headless.h"

#include "game/core/levels_handler.h"
#include "game/core/round_report.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/app/runtime.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/player_manager.h"

#include "game/play/bowler_controller.h"

namespace game {

void HeadlessMatchHost::fields(engine::Fields& f) {
    f("mStrLevelsFolder", mStrLevelsFolder);
    f("mbAutoContinue", mbAutoContinue);
    f("mfLoadedScreenTime", mfLoadedScreenTime);
    f("mfHudEntryTime", mfHudEntryTime);
    f("mfResultScreenTime", mfResultScreenTime);
}

// The manager on the same object wins over the global instance. The result can be null, so callers
// check it, also inside delayed calls.
GameManager* HeadlessMatchHost::manager() const {
    if (GameManager* gm = object().getComponent<GameManager>()) return gm;
    return GameManager::instance.get();
}

void HeadlessMatchHost::awake() {
    // Without assets the catalogue stays empty, and startLevel() then turns down every level
    // number.
    if (!context().assets) return;
    // A broken level file is a load error like any other asset's: the game does not start without its levels.
    catalogue_ = loadLevelCatalogue(context().assets->assetsDir() / mStrLevelsFolder);
}

void HeadlessMatchHost::start() {
    // Without a store progress_ stays null; rounds can still be played, but no stars, coins or
    // scores are kept.
    if (engine::Store* store = context().store) {
        progress_ = std::make_unique<LevelProgress>(catalogue_, *store);
        // Coins go through the wallet component when there is one, and straight into the stored
        // total otherwise. The wallet is looked up at each credit.
        progress_->creditCoins = [this, store](int coins) {
            if (PlayerManager* wallet = object().getComponent<PlayerManager>())
                wallet->SetTotalCoinStatus(eOperation::Add, coins);
            else
                store->setInt("TotalCoin", store->getInt("TotalCoin") + coins);
        };
        const DataSaveDevice* device = object().getComponent<DataSaveDevice>();
        // Without a save device beside this component, 1 is passed as the first-time value.
        progress_->InitPrefsValue(device ? device->firstTime : 1);
        progress_->CheckPrevPackStars();
        progress_->checkForPackStatus();
    }
    const engine::LaunchOptions& o = context().options;
    if (o.autoplay) mbAutoContinue = true;
    // Time mode wins over a level number. Autoplay without a level starts at 1, autoplay with
    // level 5 starts at 5, and with none of these options nothing starts by itself.
    if (o.timeMode) startTimeGame();
    else if (o.autoplay || o.level > 0) startLevel(o.level > 0 ? o.level : 1);
}

const LevelsDetails* HeadlessMatchHost::currentLevelDetails() const {
    const auto& levels = catalogue_._LevelsDetails;
    // Level numbers count from 1, so level 1 is element 0. A time game sets the number to 0 and
    // therefore has no details.
    if (currentLevel_ < 1 || currentLevel_ > static_cast<int>(levels.size())) return nullptr;
    return &levels[currentLevel_ - 1];
}

// ---- starting play ----

void HeadlessMatchHost::startLevel(int levelNumber) {
    GameManager* gm = manager();
    if (!gm) return;
    // Noted even if the number turns out not to exist; currentLevel_ changes only after the range
    // check.
    clickedLevel_ = levelNumber;
    if (levelNumber < 1 || levelNumber > static_cast<int>(catalogue_._LevelsDetails.size())) {
        engine::logf("HeadlessMatchHost: there is no level %d", levelNumber);
        return;
    }
    const LevelsDetails& level = catalogue_._LevelsDetails[levelNumber - 1];
    gm->_GAMEMODE = GAMEMODE::LEVELBASED;
    gm->_eCOUNTRY = countryOfLevel(levelNumber);
    gm->InstantiateCountry();
    currentLevel_ = levelNumber;
    gm->CurrentballCountStatus(level.BallsAvailable);
    // The level's own object (its timed collectable sets), as the level-loading screen copies it.
    if (!level.LevelObjectTemplate.empty() && context().assets && context().assets->hasTemplate(level.LevelObjectTemplate)) {
        engine::SceneObject& copy = scene().instantiate(level.LevelObjectTemplate);
        // The handler needs its record before beginRound() fires GameStart, because it copies its
        // collectable sets from the record at that event. A template without a handler leaves the
        // manager's link untouched.
        if (LevelsHandler* handler = copy.getComponentInChildren<LevelsHandler>(true)) {
            handler->setLevelDetails(level);
            gm->sLevelHandler = handler;
        }
    }
    bombs_ = level.BombPowerUp;
    splitters_ = level.SplitterPowerUp;
    engine::logf("level %d: %s", levelNumber, level._objToBeShownInHUD.c_str());
    LoadScreen("LevelLoadedScreen");
    beginRound();
}

void HeadlessMatchHost::startTimeGame() {
    GameManager* gm = manager();
    if (!gm) return;
    gm->_GAMEMODE = GAMEMODE::TIMEBASED;
    gm->InstantiateCountry();
    // Zero makes currentLevelDetails() return null, so no level's record is taken for a time
    // game's.
    currentLevel_ = 0;
    bombs_ = splitters_ = 0;
    LoadScreen("LevelLoadedScreen");
    beginRound();
}

void HeadlessMatchHost::beginRound() {
    // Cleared so that a round which reports no stars, such as a lost one, does not carry over
    // those of the round before.
    lastStars_ = lastCoins_ = 0;
    // The delays are nested, so they add up: with the default times GameStart comes after 1.5 s
    // and bowling opens at 2 s.
    invoke(mfLoadedScreenTime, [this] {
        GameManager* gm = manager();
        if (!gm) return;
        gm->checkForFps();
        gm->UpdaatingGameStates(eGameStates::GameStart);
        LoadScreen("TimeAttackHUDScreen");
        invoke(mfHudEntryTime, [this] {
            if (GameManager* g = manager())
                if (BowlerController* bowler = g->_sBowlerController.get()) bowler->EnableBowling();
        });
    });
}

// ---- screens ----

void HeadlessMatchHost::LoadScreen(const std::string& screenName) {
    // Every name is noted, but only the two loading screens and the time game's end screen have an
    // effect here.
    screens_.push_back(screenName);
    if (screenName == "LevelLoadingScreenFromReplay" || screenName == "LevelLoadingScreenFromNext") {
        // The loading screen starts the level once the round just left has been reset and cleared away.
        invoke(0.5, [this] {
            // After the last level the next number lies past the catalogue: with 90 levels, 91
            // ends the run of levels here. The number is read when the delay ends, so a change
            // made during the wait still counts.
            if (clickedLevel_ > static_cast<int>(catalogue_._LevelsDetails.size())) {
                engine::logLine("HeadlessMatchHost: every level has been played");
                return;
            }
            startLevel(clickedLevel_);
        });
    } else if (screenName == "TimeModeGameOverScreen") {
        // Recorded before the quit request, so that the round is in the report when the run ends.
        recordRound("timeover");
        // A time game has no next level: an autoplayed run ends with it.
        if (mbAutoContinue && context().runtime) context().runtime->requestQuit();
    }
}

void HeadlessMatchHost::LoadPopUpScreen(const std::string& screenName) { screens_.push_back(screenName); }

void HeadlessMatchHost::ShowRoundFinishedPopup() {
    // Input stays off until ShowLevelResult() turns it on again.
    DisableInput();
    screens_.push_back("RoundFinishedPopup");
}

void HeadlessMatchHost::ShowLevelResult() {
    EnableInput();
    GameManager* gm = manager();
    if (!gm) return;
    // The flag has the opposite sense of its name here: true means the level was lost.
    const bool won = !gm->mbLevelCheckCondition;
    LoadScreen(won ? "LevelCompletedScreenSucess" : "LevelCompletedScreenFail");
    // Only a win changes progress. The level's status is set first, and the pack checks follow.
    if (won && progress_) {
        progress_->SettingStausToLevel(currentLevel_);
        progress_->checkForPackStatus();
        progress_->CheckPrevPackStars();
    }
    recordRound(won ? "won" : "lost");
    // The result screen's entry ends the round for every listener; the bot then moves on.
    invoke(mfResultScreenTime, [this] {
        GameManager* g = manager();
        if (!g) return;
        // With the default time this state comes 1 s after the result. An autoplayed run moves on
        // another 0.5 s later: of 90 levels, 89 leads to the next level and 90 to GameQuit.
        g->UpdaatingGameStates(eGameStates::GameTimeOver);
        g->RateApp();
        if (!mbAutoContinue) return;
        invoke(0.5, [this] {
            if (GameManager* m = manager())
                m->UpdaatingGameStates(currentLevel_ < static_cast<int>(catalogue_._LevelsDetails.size())
                                           ? eGameStates::GameNextLevel
                                           : eGameStates::GameQuit);
        });
    });
}

// ---- progress ----

void HeadlessMatchHost::SetStarAchievedValue(int miStarvalue) {
    // Kept for the round record even when there is no progress to store them in; the coins are
    // then 0.
    lastStars_ = miStarvalue;
    lastCoins_ = progress_ ? progress_->SetStarAchievedValue(currentLevel_, miStarvalue) : 0;
}

void HeadlessMatchHost::LevelScoreAchieved(int miScore) {
    if (progress_) progress_->LevelScoreAchieved(currentLevel_, miScore);
}

void HeadlessMatchHost::SendAchievement(const std::string& identifier) {
    // Kept in order of arrival, repeats included, so that a caller can look through them
    // afterwards.
    achievementsSent.push_back(identifier);
    engine::logLine("achievement: " + identifier);
}

void HeadlessMatchHost::RateApplication() { ++rateRequests; }

void HeadlessMatchHost::recordRound(const char* result) {
    // Passes this component along because the record takes the store and the run report from its
    // context. Without a manager the round goes unrecorded.
    if (GameManager* gm = manager()) recordFinishedRound(*this, *gm, currentLevel_, result, lastStars_);
}

ENGINE_COMPONENT(HeadlessMatchHost);

}  // namespace game
