// The South Africa street controller: start-up links, the surf board timer, the chains it counts for the
// street's objects, the windmill chain rewards, the ship's chain steps, and the end of the street.
#include "game/streets/sa/sa_street_handler.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/street_displays.h"

#include "game/streets/sa/ship/ship_handler.h"

namespace game {

void SAStreetHandler::fields(engine::Fields& f) {
    f("_gManTarget", _gManTarget);
    f("_ScoreText", _ScoreText);
    f("_BallText", _BallText);
    f("BlastCylinderTotal", BlastCylinderTotal);
    f("Cloud9Total", Cloud9Total);
    f("_gCoconut", _gCoconut);
    f("_scoreSeparator", _scoreSeparator);
    f("MillFanTotal", MillFanTotal);
    f("neededShipBoxCount", neededShipBoxCount);
    f("_gTreasureBox", _gTreasureBox);
    f("_gCanon", _gCanon);
    f("_gShip", _gShip);
}

void SAStreetHandler::start() {
    _sGameManager = GameManager::instance;
    GameManager* gm = _sGameManager.get();
    if (gm) _sBonusObjectsCreator = gm->_sBonusObjectsCreator;
    if (!_sBonusObjectsCreator) _sBonusObjectsCreator = scene().findComponent<BonusObjectsCreator>();
    if (engine::SceneObject* ship = scene().find("ShipAnimation"))
        if (engine::SceneObject* ship01 = ship->find("ship01")) gShipRef = ship01->find("ship");
    SurfBoardDelayTimer.StartTimer(static_cast<float>(time().time()), 0.1f);
    subscribe(true);
    linkDisplays();
}

void SAStreetHandler::awake() {
    // The ship is a street of its own inside the street: copied here rather than nested in the street's
    // data, so that its internal links resolve against its own root wherever the street itself is placed.
    if (!_gShip.empty() && !object().find(_gShip.name)) spawnInStreet(_gShip, false);
    // At once, so the ball count the level start writes in this same frame already lands on the street.
    linkDisplays();
}

void SAStreetHandler::linkDisplays() { handStreetDisplaysToMatch(_BallText, _ScoreText); }

void SAStreetHandler::onDestroy() { subscribe(false); }

void SAStreetHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent pause = GameEvent::bind(this, &SAStreetHandler::Pause);
    const GameEvent resume = GameEvent::bind(this, &SAStreetHandler::Resume);
    const GameEvent replay = GameEvent::bind(this, &SAStreetHandler::Replay);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::Quit, replay},
    });
}

void SAStreetHandler::fixedUpdate() {
    if (SurfBoardDelayTimer.IsTimerFinished(static_cast<float>(time().time()))) _createBoards.raise();
}

engine::SceneObject* SAStreetHandler::spawnInStreet(const engine::TemplateRef& t, bool worldPose) {
    return game::spawnInStreet(object(), t, worldPose);
}

void SAStreetHandler::createManTarget() { spawnInStreet(_gManTarget); }

void SAStreetHandler::CreateSurfBoards() { SurfBoardDelayTimer.StartTimer(static_cast<float>(time().time()), 1.f); }

void SAStreetHandler::createSurfBoardDummy(float) { _createBoards.raise(); }

void SAStreetHandler::FanChainCompletionBonus() {
    BonusObjectsCreator* c = _sBonusObjectsCreator.get();
    if (!c) return;
    const engine::Vec3 turn{0, -15, -90};
    c->createObject({-11, 3, 26}, {-11, 6, 26}, turn, BONUSAMOUNTTYPE::_ScoreMultiplier, 0);
    c->createObject({-11, 3, 26}, {-11, 14, 26}, turn, BONUSAMOUNTTYPE::_Add3Balls, 0);
    c->createObject({-7, 3, 27}, {-7, 10, 27}, turn, BONUSAMOUNTTYPE::_ScoreMultiplier, 0);
    c->createObject({-15, 3, 25}, {-15, 10, 25}, turn, BONUSAMOUNTTYPE::_Add3Balls, 0);
}

// ---- ship chain steps ----

void SAStreetHandler::checkShipBoxIndex() {
    ++shipBoxIndex;
    if (GameManager* gm = _sGameManager.get()) gm->SmokeHitStatus(1);
    if (shipBoxIndex == neededShipBoxCount) _BonusRotationBoxRotationState.raise();
}

void SAStreetHandler::createTreasureBox(engine::Vec3 PositionToGenerate) {
    if (GameManager* gm = _sGameManager.get()) gm->SmokeHitStatus(1);
    if (engine::SceneObject* box = spawnInStreet(_gTreasureBox)) box->transform().setPositionAndRotation(PositionToGenerate, {1, 0, 0, 0});
    _setRotionBoxBack.raise();
}

void SAStreetHandler::ChangeCanonState() {
    ShipHandler::fireCanonForStreet(*this);
}

void SAStreetHandler::AnchorHitEvent() {
    mnAnchorHitCount = 0;
    if (GameManager* gm = _sGameManager.get()) gm->scoreStatus(0);
}

// ---- events ----

void SAStreetHandler::Pause() { setEnabled(false); }
void SAStreetHandler::Resume() { setEnabled(true); }

void SAStreetHandler::Replay() {
    subscribe(false);
    scene().destroy(object());
}

ENGINE_COMPONENT(SAStreetHandler);

}  // namespace game
