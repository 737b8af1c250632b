// The interface controller's levels: starting the chosen level (street, figures, level object, balls,
// tutorial), the read-outs the screens show, the catalogue operations on the stored progress, the pack
// achievements and the record of every finished round.
#include <algorithm>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/play/player_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/level_sel_screen_manager.h"
#include "game/screens/pack_tabs.h"
#include "game/play/tutorial_movement.h"
#include "game/core/round_report.h"

#include "game/core/levels_handler.h"

namespace game {

namespace {
constexpr const char* kTimeModeObjective = "Score As Much As\nPossible With In\nAvailable Time";
}  // namespace

// Level numbers start at 1 and the list at 0, so level 1 is entry 0, while 0 or anything past the
// last level gives nullptr. The pointer leads into the catalogue's own list and must not be kept
// across a change of that list's size.
const LevelsDetails* GUIHandler::levelRecord(int levelNumber) const {
    const auto& levels = catalogue_._LevelsDetails;
    if (levelNumber < 1 || levelNumber > static_cast<int>(levels.size())) return nullptr;
    return &levels[levelNumber - 1];
}

// A time game has no level, so this is nullptr even while currentLevel_ still holds the number of
// an earlier one. Callers have to handle that case.
const LevelsDetails* GUIHandler::currentLevelDetails() const {
    if (GameManager* gm = gameManager(); gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED) return nullptr;
    return levelRecord(currentLevel_);
}

// ---- starting a level ----

void GUIHandler::openLevel(int levelNumber) {
    // The choice is stored first because the power-up counts and startChosenLevel below read
    // clickedLevel_ instead of taking a number.
    clickedLevel_ = levelNumber;
    GameManager* gm = gameManager();
    if (!gm) return;
    if (!levelRecord(levelNumber)) {
        engine::logf("GUIHandler: there is no level %d", levelNumber);
        return;
    }
    gm->_GAMEMODE = GAMEMODE::LEVELBASED;
    gm->_eCOUNTRY = countryOfLevel(levelNumber);
    // Both calls are made for their side effect: they load the chosen level's power-up counts into
    // the running counters. The returned values are not needed here.
    GetBombAvailableInLevelSelection();
    GetSplitterAvailableInLevelSelection();
    miCurrentPack = packPositionOfLevel(levelNumber);
    gotoLevelGamePlay();
}

// Expects the mode, street and chosen level to be set already, as openLevel does. The way out of
// the menus depends on whether a level selection exists; the level itself starts the same way in
// both cases.
void GUIHandler::gotoLevelGamePlay() {
    GameManager* gm = gameManager();
    if (!gm) return;
    gm->InstantiateCountry();
    // From the level selection its own way out (its sub-screens go with it), shown again so it can leave.
    auto* selection = LevelSelectionScreen ? LevelSelectionScreen->getComponent<LevelSelScreenManager>() : nullptr;
    if (selection) {
        EnableLevelSelectionScreen();
        selection->gotoGamePlay();
    } else if (ScreenManager* main = _MainScreenManager.get()) {
        main->LoadScreen("LevelLoadedScreen");
    }
    startChosenLevel(false);
}

// Starts clickedLevel_ again and leaves the street setting as it is, since the level does not
// change. Passing true runs the resume step in the middle of the start.
void GUIHandler::replayagain() {
    GameManager* gm = gameManager();
    if (!gm) return;
    gm->_GAMEMODE = GAMEMODE::LEVELBASED;
    gm->InstantiateCountry();
    startChosenLevel(true);
}

// The street comes from currentLevel_ but the level started is clickedLevel_, so the two must
// agree beforehand; IncrementLevelIndex sets both. Going from level 30 to 31, for example,
// switches the street from SA to WI. A number outside 1 to 90 keeps the present street.
void GUIHandler::GoToNextLevel() {
    GameManager* gm = gameManager();
    if (!gm) return;
    gm->_GAMEMODE = GAMEMODE::LEVELBASED;
    if (currentLevel_ >= 1 && currentLevel_ <= 30) gm->_eCOUNTRY = COUNTRY::SA;
    else if (currentLevel_ >= 31 && currentLevel_ <= 60) gm->_eCOUNTRY = COUNTRY::WI;
    else if (currentLevel_ >= 61 && currentLevel_ <= 90) gm->_eCOUNTRY = COUNTRY::IND;
    gm->InstantiateCountry();
    startChosenLevel(false);
}

// Shared by first play, replay and next level. It turns the chosen level into the current one, and
// a level without a usable object template still starts, just without a level object.
void GUIHandler::startChosenLevel(bool resumeBetween) {
    GameManager* gm = gameManager();
    const LevelsDetails* level = levelRecord(clickedLevel_);
    if (level && !level->LevelObjectTemplate.empty() && context().assets &&
        context().assets->hasTemplate(level->LevelObjectTemplate)) {
        engine::SceneObject& copy = scene().instantiate(level->LevelObjectTemplate);
        if (LevelsHandler* handler = copy.getComponentInChildren<LevelsHandler>(true)) {
            handler->setLevelDetails(*level);
            if (gm) gm->sLevelHandler = handler;
        }
    }
    // During this call currentLevel_ and the star, coin and score results still hold the values of
    // the round before; they change only afterwards.
    if (resumeBetween) OnResumeButtonEvent();
    currentLevel_ = clickedLevel_;
    // Last round's results are cleared and the record flag lowered, so recordRound accepts one
    // entry for the new round. This happens even when the level number has no record.
    miStarLevel = miCoinLevel = miScoreLevel = 0;
    roundRecorded_ = false;
    if (!level) return;
    engine::logf("level %d: %s", clickedLevel_, level->_objToBeShownInHUD.c_str());
    setLevelBallCountValue(*level);
    if (level->_CreateTutorial) createTutorial();
}

void GUIHandler::setLevelBallCountValue(const LevelsDetails& level) {
    if (GameManager* gm = gameManager()) gm->CurrentballCountStatus(level.BallsAvailable);
}

// Does nothing when the level or the arrow template is missing. Otherwise the old arrow goes
// first, because only one is tracked and a replaced one could no longer be removed through
// _CreatedTutorialObj.
void GUIHandler::createTutorial() {
    const LevelsDetails* level = levelRecord(clickedLevel_);
    if (!level || _TutorialArrowObj.empty() || !context().assets || !context().assets->hasTemplate(_TutorialArrowObj.name))
        return;
    destroyTutorialArrow();
    const TutorialValues& t = level->_TutorialValues;
    const engine::Vec3 a = t._AnglesToCreate;
    _CreatedTutorialObj = &scene().instantiate(_TutorialArrowObj.name, t._PosToCreate, engine::quatFromEuler(a));
    if (auto* arrow = _CreatedTutorialObj->getComponent<TutorialMovement>()) arrow->_TutorialValues = t;
}

// An arrow already due for destruction is not destroyed twice, and the reference is cleared in
// either case, so repeated calls are harmless.
void GUIHandler::destroyTutorialArrow() {
    if (engine::SceneObject* arrow = _CreatedTutorialObj.get())
        if (!arrow->destroyRequested()) scene().destroy(*arrow);
    _CreatedTutorialObj.reset();
}

// ---- read-outs ----

std::string GUIHandler::getObjectiveforPackSelection(int levelindex) const {
    // Despite its name, the argument is a level number counted from 1, as levelRecord expects. An
    // unknown level gives an empty text.
    const LevelsDetails* l = levelRecord(levelindex);
    return l ? l->_objectiveTobeShownInPackSelection : std::string();
}

std::string GUIHandler::getStarsAchievedTexture(int levelindex) const {
    const LevelsDetails* l = levelRecord(levelindex);
    return l ? l->StarAchievedTexture : std::string();
}

std::string GUIHandler::getObjectiveforLevelSelction() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->_objectiveTobeShownInLevelLoading : std::string();
}

// A display number above 0 wins over the level's own index: with 5 set for level index 35 the
// screen shows 5, with 0 set it shows 35. No level gives 0.
int GUIHandler::getLevelIndexToShowinLevelSelection() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    if (!l) return 0;
    return l->LevelIndexToShowInLevelLoading > 0 ? l->LevelIndexToShowInLevelLoading : l->LevelIndex;
}

int GUIHandler::getBallsAvailableInLevelSelection() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->BallsAvailable : 0;
}

int GUIHandler::getBestScoreInLevel() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->BestScoreCurrentLevel : 0;
}

int GUIHandler::GetStarAchievedValue() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->StarAchieved : 0;
}

// More than a read-out: it resets the running counter to the level's stored count. With 2 stored
// and one added through AddBombPowerUp the counter is 3, and calling this puts it back to 2.
int GUIHandler::GetBombAvailableInLevelSelection() {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    CurrentBombPowerUpCount_ = l ? l->BombPowerUp : 0;
    return CurrentBombPowerUpCount_;
}

// Resets the splitter counter in the same way, so additions made since the last call are lost.
int GUIHandler::GetSplitterAvailableInLevelSelection() {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    CurrentSplitterpowerUpCount_ = l ? l->SplitterPowerUp : 0;
    return CurrentSplitterpowerUpCount_;
}

int GUIHandler::getBombAvailableToBuyInLevelSelection() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->BombPowerUpToAdd : 0;
}

int GUIHandler::getSplitterAvailableToBuyInLevelSelection() const {
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->SplitterPowerUpToAdd : 0;
}

std::string GUIHandler::getObjectiveInLevelLoadingScreen() const {
    GameManager* gm = gameManager();
    if (gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED) return kTimeModeObjective;
    return getObjectiveforLevelSelction();
}

std::string GUIHandler::getObjectiveInPauseScreen() const { return getObjectiveInLevelLoadingScreen(); }

std::string GUIHandler::getObjectiveInGamePlayHUD() const {
    GameManager* gm = gameManager();
    if (gm && gm->_GAMEMODE == GAMEMODE::TIMEBASED) return kTimeModeObjective;
    const LevelsDetails* l = levelRecord(clickedLevel_);
    return l ? l->_objToBeShownInHUD : std::string();
}

// Not a plain setter, since each call also pays the coins into the wallet; calling it twice for
// one reward pays twice.
void GUIHandler::CurrentLevelCoin(int coins) {
    miCoinLevel = coins;
    if (PlayerManager* wallet = object().getComponent<PlayerManager>()) wallet->SetTotalCoinStatus(eOperation::Add, coins);
}

// ---- catalogue operations ----

void GUIHandler::InitPrefsValue(int dataInDevice) {
    if (progress_) progress_->InitPrefsValue(dataInDevice);
}

void GUIHandler::CheckPrevPackStars() {
    if (progress_) progress_->CheckPrevPackStars();
}

void GUIHandler::checkForPackStatus() {
    if (progress_) progress_->checkForPackStatus();
}

void GUIHandler::AssignPrefsValue() {
    if (progress_) progress_->AssignPrefsValue();
}

// miCoinLevel is written directly here, because going through CurrentLevelCoin would credit the
// same coins again. The two achievement checks come last, as they judge the progress after this
// result.
void GUIHandler::SetStarAchievedValue(int miStarvalue) {
    miStarLevel = miStarvalue;
    // The progress credits the coins to the wallet; the screen shows what was credited.
    miCoinLevel = progress_ ? progress_->SetStarAchievedValue(currentLevel_, miStarvalue) : 0;
    PackStarAchievement();
    AchievementUnlockAllPack();
}

void GUIHandler::LevelScoreAchieved(int miScore) {
    miScoreLevel = miScore;
    if (progress_) progress_->LevelScoreAchieved(currentLevel_, miScore);
}

void GUIHandler::SettingStausToLevel() {
    // Before any level has been started currentLevel_ is 0, and the chosen level is used instead.
    if (progress_) progress_->SettingStausToLevel(currentLevel_ > 0 ? currentLevel_ : clickedLevel_);
}

// A bad pack index or a missing store refuses the purchase silently, while too few coins also
// pulses the counter. Having exactly the price is enough.
bool GUIHandler::BuyPack() {
    auto& packs = catalogue_._PackDetails;
    const int p = _LoadedPackForLockingState;
    if (p < 0 || p >= static_cast<int>(packs.size()) || !context().store) return false;
    PlayerManager* wallet = object().getComponent<PlayerManager>();
    const int price = packs[p]._CoinsRequiredForUnlocking;
    const int coins = wallet ? wallet->GetTotalCoinStatus() : context().store->getInt("TotalCoin");
    if (coins < price) {
        ShowLessCoinsEffect();
        return false;
    }
    // The unlock must be stored before the lock states are recounted, or the recount would miss
    // this purchase.
    if (!packs[p]._PlayerPrefForStoring.empty()) context().store->setInt(packs[p]._PlayerPrefForStoring, 1);
    checkForPackStatus();
    if (wallet) wallet->SetTotalCoinStatus(eOperation::Substract, price);
    else context().store->setInt("TotalCoin", coins - price);
    // The pack index runs across all streets while tabs count within one: with three packs to a
    // street, pack 4 gives 4 % 3 = 1, the second tab.
    selectPackTab(p % kPacksPerCountry);
    return true;
}

void GUIHandler::selectPackTab(int position) {
    engine::SceneObject* screen = LevelSelectionScreen.get();
    IPackTabs* tabs = screen ? screen->getComponent<IPackTabs>() : nullptr;
    if (!tabs) return;  // no level selection open: the purchase is stored and shows when it opens
    switch (position) {
        case 0: tabs->SetPack1Tab(); break;
        case 1: tabs->SetPack2Tab(); break;
        default: tabs->SetPack3Tab(); break;
    }
}

int GUIHandler::GetPlayCoinRequired() const { return progress_ ? progress_->GetPlayCoinRequired(miCurrentPack) : 0; }
int GUIHandler::GetReplayCoinRequired() const { return progress_ ? progress_->GetReplayCoinRequired(miCurrentPack) : 0; }

int GUIHandler::GetNextLevelPlayCoinRequird() {
    // Moves miCurrentPack to the chosen level's pack first, because the price is looked up by
    // pack. The change stays in force for later price queries; an out-of-range level leaves the
    // pack alone.
    if (clickedLevel_ >= 1 && clickedLevel_ <= kLevelCount) miCurrentPack = packPositionOfLevel(clickedLevel_);
    return GetPlayCoinRequired();
}

// Totals are recounted from the whole catalogue on each call, so nothing drifts when a level is
// replayed. The stored flag keeps a street from being reported again, even after a restart.
void GUIHandler::PackStarAchievement() {
    engine::Store* store = context().store;
    if (!store) return;
    // One report per street once its three packs hold 30 stars or more.
    struct Street {
        int* total;
        const char* flag;
        const char* id;
    };
    // The order matters: a row's position is compared with the numeric value of the level's
    // country in the loop below.
    const Street streets[] = {{&SAPackStarAchievement, "SAPack", "8"},
                              {&WIPackStarAchievement, "WIPack", "9"},
                              {&INDPackStarAchievement, "INDPack", "10"}};
    for (int c = 0; c < 3; ++c) {
        int stars = 0;
        // Clamping limits a level to 3 stars whatever its record holds, so at least ten levels are
        // needed to reach 30.
        for (const LevelsDetails& l : catalogue_._LevelsDetails)
            if (static_cast<int>(l.country()) == c) stars += std::clamp(l.StarAchieved, 0, 3);
        *streets[c].total = stars;
        if (stars >= 30 && store->getInt(streets[c].flag) != 1) {
            SendAchievement(streets[c].id);
            store->setInt(streets[c].flag, 1);
        }
    }
}

void GUIHandler::AchievementUnlockAllPack() {
    engine::Store* store = context().store;
    // Reported once: the stored flag ends the check before the packs are looked at again.
    if (!store || !progress_ || store->getInt("UnlockAllPack") == 1 || !progress_->allPacksUnlocked()) return;
    SendAchievement("11");
    store->setInt("UnlockAllPack", 1);
}

// ---- host requests and the run report ----

void GUIHandler::SendAchievement(const std::string& identifier) {
    engine::logLine("achievement: " + identifier);
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Send_Achievement, identifier);
}

void GUIHandler::RateApplication() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::RateApplication, "");
}

// Only the first call after a round starts is recorded, so several paths may report the same
// ending. Without a match controller the flag stays down and a later call can still record. The
// stars must be set beforehand, as miStarLevel goes into the record.
void GUIHandler::recordRound(const char* result) {
    GameManager* gm = gameManager();
    if (!gm || roundRecorded_) return;
    roundRecorded_ = true;
    recordFinishedRound(*this, *gm, currentLevel_, result, miStarLevel);
}

}  // namespace game
