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

#include "game/play/bowler_controller.h"
#include "game/play/player_anim_controll.h"
#include "game/play/power_up_controller.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

void GameManager::linkSiblings() {
    engine::SceneObject& me = object();
    if (!_scrDataSaveDevice) _scrDataSaveDevice = me.getComponent<DataSaveDevice>();
    if (!scrPlayerManager) scrPlayerManager = me.getComponent<PlayerManager>();
    if (!_sInputHandler) _sInputHandler = me.getComponent<InputHandler>();
    if (!sPowerUpController) sPowerUpController = me.getComponent<PowerUpController>();
    GUIHost();
}

void GameManager::linkFields(engine::Fields& f) {
    f("_sBonusObjectsCreator", _sBonusObjectsCreator);
}

int GameManager::firstTimeFlag() const {
    if (DataSaveDevice* d = _scrDataSaveDevice.get()) return d->firstTime;
    return 1;
}

void GameManager::linkFigures(engine::SceneObject* batsman, engine::SceneObject* bowler) {
    if (batsman) _sPlayerAnimControll = batsman->getComponentInChildren<PlayerAnimControll>(true);
    if (bowler) _sBowlerController = bowler->getComponentInChildren<BowlerController>(true);
}

void GameManager::playersGameOver(bool batsmanWins) {
    if (PlayerAnimControll* b = _sPlayerAnimControll.get()) b->GameOverAnimation(batsmanWins ? 1 : 0);
    if (BowlerController* b = _sBowlerController.get()) b->GameOverAnimation(batsmanWins ? 0 : 1);
    (void)batsmanWins;
}

void GameManager::boostPlayers() {
    if (PlayerAnimControll* b = _sPlayerAnimControll.get()) b->AnimationBoosting();
    if (BowlerController* b = _sBowlerController.get()) b->AnimationBoosting();
}

int GameManager::batScorePercentage() const {
    if (PlayerManager* p = scrPlayerManager.get()) return p->BatScorePercentage();
    if (PlayerManager* p = object().getComponent<PlayerManager>()) return p->BatScorePercentage();
    return 0;
}

POWERUPTYPE GameManager::SetPowerUpType() const {
    if (PowerUpController* p = sPowerUpController.get()) return p->ePowerUpType;
    return ownPowerUpType_;
}

void GameManager::SetPowerUpType(POWERUPTYPE type) {
    if (PowerUpController* p = sPowerUpController.get()) {
        p->ePowerUpType = type;
        return;
    }
    ownPowerUpType_ = type;
}

void GameManager::createDirectScore(int score, engine::Vec3 viewportPos) {
    if (BonusObjectsCreator* creator = _sBonusObjectsCreator.get()) {
        creator->CreateDirectScore(score, viewportPos, engine::Color{1, 1, 1, 1});
        return;
    }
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
