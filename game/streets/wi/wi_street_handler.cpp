// The West Indies street controller: start-up links, the blimp and car at the start of the round, the van
// chain, the two dome chains with their rewards, the board-men waves, and the end of the street.
#include "game/streets/wi/wi_street_handler.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus_objects_creator.h"
#include "game/streets/street_root.h"
#include "game/streets/wi/orlando_handler.h"
#include "game/streets/wi/target_man_handler.h"

namespace game {

// Events and timers drive this code: the round's start event brings in the first objects, while
// hits reported from outside advance counters that pay out at a threshold. fixedUpdate polls three
// countdowns, two that close a dome pass and one that raises a wave of board men. Both dome groups
// share the same steps through DomeGroup, whose reference members make a copy of it still write to
// this component's own counters. The bonus creator has to be found before a round starts, since
// the start handler and the rewards do nothing without it.
ENGINE_COMPONENT(WiStreetHandler);

void WiStreetHandler::fields(engine::Fields& f) {
    f("_gConeObject", _gConeObject);
    f("_gOrlandoHouseObjects1", _gOrlandoHouseObjects1);
    f("_gOrlandoHouseObjects2", _gOrlandoHouseObjects2);
    f("_ScoreText", _ScoreText);
    f("_BallText", _BallText);
    f("OrlandoGenerationClass", OrlandoGenerationClass);
    f("_sTargetManHandler", _sTargetManHandler);
    f("_scoreSeparator", _scoreSeparator);
}

float WiStreetHandler::now() const { return static_cast<float>(time().time()); }

// At once, so the ball count the level start writes in this same frame already lands on the street's board.
void WiStreetHandler::awake() { linkStreetDisplays(_BallText, _ScoreText); }

void WiStreetHandler::start() {
    _sGameManager = GameManager::instance;
    if (GameManager* gm = _sGameManager.get()) _sBonusObjectCreator = gm->_sBonusObjectsCreator;
    // The scene search covers both a missing game manager and one that holds no creator.
    if (!_sBonusObjectCreator) _sBonusObjectCreator = scene().findComponent<BonusObjectsCreator>();
    linkStreetDisplays(_BallText, _ScoreText);
    subscribe(true);
    // The first wave of board men comes through the same countdown as the later ones.
    DelayTimer.StartTimer(now(), 1.5f);
}

void WiStreetHandler::onDestroy() { subscribe(false); }

void WiStreetHandler::subscribe(bool on) {
    // Makes repeated calls harmless: after Replay has unsubscribed, the call from onDestroy stops
    // here.
    if (on == subscribed_) return;
    subscribed_ = on;
    const GameEvent gameStart = GameEvent::bind(this, &WiStreetHandler::OnGameStartEvent);
    const GameEvent replay = GameEvent::bind(this, &WiStreetHandler::Replay);
    setSubscriptions(on, {
        {EventManager::GameStart, gameStart},
        {EventManager::Replay, replay},
        {EventManager::GameNextLevel, replay},
        {EventManager::Quit, replay},
    });
}

void WiStreetHandler::OnGameStartEvent() {
    BonusObjectsCreator* c = _sBonusObjectCreator.get();
    if (!c) return;
    c->createBallonDummy(static_cast<float>(random().range(0, 1)));
    c->createCarDummy(2.f);
}

void WiStreetHandler::fixedUpdate() {
    const float t = now();
    if (Orlando1Timer.IsTimerFinished(t)) endDomePass(group(1));
    if (Orlando2Timer.IsTimerFinished(t)) endDomePass(group(2));
    if (DelayTimer.IsTimerFinished(t)) {
        // Cleared before the new men are made, so that the next wave counts its hits from zero.
        _iManTargetCount = 0;
        if (TargetManHandler* men = _sTargetManHandler.get()) men->CreateObjects();
    }
}

// ---- board men ----

void WiStreetHandler::increaseManTargetCount() {
    // The test sees the count before this hit, so the third hit finds 2 and starts the countdown.
    // A fourth hit before the reset finds 3 and does not start it again.
    if (_iManTargetCount++ == 2) DelayTimer.StartTimer(now(), 0.5f);
}

void WiStreetHandler::createManTargetsDummy(float) { DelayTimer.StartTimer(now(), 0.5f); }

// ---- van chain ----

void WiStreetHandler::increaseVanCount() {
    // Hits one to five take the count from 0 to 5; the sixth finds 5, fails this test and goes on
    // to the reward.
    if (_iVanCount <= 4) {
        ++_iVanCount;
        return;
    }
    _iVanCount = 0;
    spawnInStreet(*this, _gConeObject);
    if (BonusObjectsCreator* c = _sBonusObjectCreator.get())
        c->createObject({-9.8f, 5, 25}, {-9.8f, 5, 25}, {0, 3, 270}, BONUSAMOUNTTYPE::_Add5Balls, 0);
}

void WiStreetHandler::ResetVanObjects() { vanResetEvent.raise(); }
void WiStreetHandler::ResetVanElements() { vanResetEvent.raise(); }

// ---- dome chains ----

WiStreetHandler::DomeGroup WiStreetHandler::group(int g) {
    // Any number other than 1 selects the second group.
    if (g == 1)
        return {orlando_count1, miOrlandoCount1, _gOrlandoHouseObjects1, Orlando1Timer, 0,
                &GameManager::Orlando1ChainhitStatus, BONUSAMOUNTTYPE::_5000score, BONUSAMOUNTTYPE::_10000score};
    return {orlando_count2, miOrlandoCount2, _gOrlandoHouseObjects2, Orlando2Timer, 1,
            &GameManager::Orlando2ChainhitStatus, BONUSAMOUNTTYPE::_Add3Balls, BONUSAMOUNTTYPE::_ScoreMultiplier};
}

// The numbers cross over: this method steps group 2 and the next one group 1, so callers must go
// by the group they mean, not by the name.
void WiStreetHandler::increaseOrlandoCount1() { domeChainStep(group(2)); }
void WiStreetHandler::increaseOrlandoCount2() { domeChainStep(group(1)); }

// The towers of a group turn in order, whichever of them the ball struck; the third within a pass pays out.
void WiStreetHandler::domeChainStep(DomeGroup g) {
    if (GameManager* gm = _sGameManager.get()) (gm->*g.chainStatus)(1);
    // Hits past the third stay on the last tower: a count of 3 still gives index 2.
    const int c = std::min(g.count, 2);
    if (static_cast<std::size_t>(c) < g.towers.size())
        if (engine::SceneObject* part = g.towers[c].get())
            if (auto* tower = part->getComponent<OrlandoHandler>()) {
                tower->changeStateToNormal();
                tower->showParticleForRotation();
            }
    ++g.count;
    // Since c is 2 for later hits too, the running timer is what stops a second payout in the same
    // pass. The 1.5 s count from the third hit until endDomePass; a pass with fewer hits has no
    // time limit.
    if (c == 2 && !g.timer.isTimerRunning) {
        g.timer.StartTimer(now(), 1.5f);
        releaseDomeBonuses(g);
    }
}

void WiStreetHandler::endDomePass(DomeGroup g) {
    g.count = 0;
    for (const auto& part : g.towers)
        if (engine::SceneObject* o = part.get())
            if (auto* tower = o->getComponent<OrlandoHandler>())
                tower->_objectsState = ScoringObjectsUtiliser::ObjectsState::_destroyingstate;
}

void WiStreetHandler::releaseDomeBonuses(const DomeGroup& g) {
    const int r = g.round;
    // The stored round moves on even when a check below ends the payout. The const on g does not
    // prevent this, because round is a reference member.
    g.round = (g.round + 1) % 3;
    BonusObjectsCreator* c = _sBonusObjectCreator.get();
    if (!c || static_cast<std::size_t>(g.entry) >= OrlandoGenerationClass.size()) return;
    const GENERATIONCLASS& e = OrlandoGenerationClass[g.entry];
    // Round r uses points 2r and 2r + 1, so round 2 reads points 4 and 5 and needs six in the
    // list.
    if (e._GenerationPoints.size() < static_cast<std::size_t>(2 * r + 2)) return;
    c->createObject(e.GenerationPoint, e._GenerationPoints[2 * r], e.BonusRoation, g.first, 0);
    c->createObject(e.GenerationPoint, e._GenerationPoints[2 * r + 1], e.BonusRoation, g.second, 0);
}

// ---- end ----

void WiStreetHandler::Replay() {
    // Unsubscribing first keeps a street that is being taken down from answering another event.
    subscribe(false);
    endStreet(*this);
}

}  // namespace game
