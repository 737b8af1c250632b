// The match controller's calls into its neighbours: the sibling components it fetches at creation, the
// batsman and bowler it places, the power-up controller that holds the armed type, the wallet's bat bonus, the
// bonus creator's direct score pop-ups and the street tunes. Parts of the game that are still being built are
// compiled in as soon as their header exists; until then the controller does without them (the armed type is
// then kept here, direct scores are added without a pop-up).
#include "engine/scene/scene.h"
#include "game/audio/sound_manager.h"
#include "game/core/game_manager.h"
#include "game/play/data_save_device.h"
#include "game/play/input_handler.h"
#include "game/play/player_manager.h"

#if __has_include("game/play/bowler_controller.h")
#include "game/play/bowler_controller.h"
#define STREET_HAVE_BOWLER 1
#endif
#if __has_include("game/play/player_anim_controll.h")
#include "game/play/player_anim_controll.h"
#define STREET_HAVE_BATSMAN 1
#endif
#if __has_include("game/play/power_up_controller.h")
#include "game/play/power_up_controller.h"
#define STREET_HAVE_POWER_UPS 1
#endif
#if __has_include("game/streets/bonus_objects_creator.h")
#include "game/streets/bonus_objects_creator.h"
#define STREET_HAVE_BONUS_CREATOR 1
#endif

namespace game {

void GameManager::linkSiblings() {
    engine::SceneObject& me = object();
    if (!_scrDataSaveDevice) _scrDataSaveDevice = me.getComponent<DataSaveDevice>();
    if (!scrPlayerManager) scrPlayerManager = me.getComponent<PlayerManager>();
    if (!_sInputHandler) _sInputHandler = me.getComponent<InputHandler>();
#ifdef STREET_HAVE_POWER_UPS
    if (!sPowerUpController) sPowerUpController = me.getComponent<PowerUpController>();
#endif
    GUIHost();
}

void GameManager::linkFields(engine::Fields& f) {
#ifdef STREET_HAVE_BONUS_CREATOR
    f("_sBonusObjectsCreator", _sBonusObjectsCreator);
#else
    (void)f;
#endif
}

int GameManager::firstTimeFlag() const {
    if (DataSaveDevice* d = _scrDataSaveDevice.get()) return d->firstTime;
    return 1;
}

void GameManager::linkFigures(engine::SceneObject* batsman, engine::SceneObject* bowler) {
#ifdef STREET_HAVE_BATSMAN
    if (batsman) _sPlayerAnimControll = batsman->getComponentInChildren<PlayerAnimControll>(true);
#else
    (void)batsman;
#endif
#ifdef STREET_HAVE_BOWLER
    if (bowler) _sBowlerController = bowler->getComponentInChildren<BowlerController>(true);
#else
    (void)bowler;
#endif
}

void GameManager::playersGameOver(bool batsmanWins) {
#ifdef STREET_HAVE_BATSMAN
    if (PlayerAnimControll* b = _sPlayerAnimControll.get()) b->GameOverAnimation(batsmanWins ? 1 : 0);
#endif
#ifdef STREET_HAVE_BOWLER
    if (BowlerController* b = _sBowlerController.get()) b->GameOverAnimation(batsmanWins ? 0 : 1);
#endif
    (void)batsmanWins;
}

void GameManager::boostPlayers() {
#ifdef STREET_HAVE_BATSMAN
    if (PlayerAnimControll* b = _sPlayerAnimControll.get()) b->AnimationBoosting();
#endif
#ifdef STREET_HAVE_BOWLER
    if (BowlerController* b = _sBowlerController.get()) b->AnimationBoosting();
#endif
}

int GameManager::batScorePercentage() const {
    if (PlayerManager* p = scrPlayerManager.get()) return p->BatScorePercentage();
    if (PlayerManager* p = object().getComponent<PlayerManager>()) return p->BatScorePercentage();
    return 0;
}

POWERUPTYPE GameManager::SetPowerUpType() const {
#ifdef STREET_HAVE_POWER_UPS
    if (PowerUpController* p = sPowerUpController.get()) return p->ePowerUpType;
#endif
    return ownPowerUpType_;
}

void GameManager::SetPowerUpType(POWERUPTYPE type) {
#ifdef STREET_HAVE_POWER_UPS
    if (PowerUpController* p = sPowerUpController.get()) {
        p->ePowerUpType = type;
        return;
    }
#endif
    ownPowerUpType_ = type;
}

void GameManager::createDirectScore(int score, engine::Vec3 viewportPos) {
#ifdef STREET_HAVE_BONUS_CREATOR
    if (BonusObjectsCreator* creator = _sBonusObjectsCreator.get()) {
        creator->CreateDirectScore(score, viewportPos, engine::Color{1, 1, 1, 1});
        return;
    }
#endif
    (void)viewportPos;
    scoreStatus(score);
}

void GameManager::playStreetTune(COUNTRY c) {
    const char* tune = c == COUNTRY::SA    ? "South Africa Game Tune"
                       : c == COUNTRY::IND ? "India Game Tune"
                                           : "April 5- west indies -new tunes";
    SoundManager::Instance(*this).PlayBGMusic(tune);
}

}  // namespace game
