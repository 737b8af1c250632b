/*
 * Runs three kinds of street object from one component, with _eanimType choosing the branch at
 * start, in each physics step and on a hit. Ball contacts pass through ballContact() and arrive,
 * like bomb blasts, in CollidedThis(), which sets the phase, timer and lamp index that
 * fixedUpdate() works from. The phase is read per kind: a board leaves its idle phase on the
 * GameStart event, a clock when it is hit. start() has to run first, as it stores the effect
 * position and subscribes.
 */
#include "game/streets/wi/arch_handler.h"

#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/time/random.h"
#include "engine/time/time.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/bonus_objects_creator.h"

namespace game {

ENGINE_COMPONENT(ArchHandler);

namespace {
constexpr const char* kClockClip = "April 2-sfx-cricket-south africa -ball hiting on clock";
constexpr const char* kArchClip = "April 4- sound efx-cricket -south africa - wall hiting effect";
constexpr int kLamps = 6;
constexpr std::size_t kSlots = 4;
}  // namespace

void ArchHandler::fields(engine::Fields& f) {
    WiScoringObjects::fields(f);
    f("_eanimType", _eanimType);
    f("_glowMaterial", _glowMaterial);
    f("_normalMaterial", _normalMaterial);
    f("dir", dir);
    f("AxisToRotate", AxisToRotate);
    f("_GenerationValues", _GenerationValues);
    f("BonusObjectsGenerated", BonusObjectsGenerated);
    f("_BonusTypes", _BonusTypes);
    f("_fspeed", _fspeed);
    f("mBoardCountNeeded", mBoardCountNeeded);
}

float ArchHandler::now() const { return static_cast<float>(time().time()); }

void ArchHandler::start() {
    InitElements();
    mytransform = &object();
    mvTemplatePos_ = transform().position();
    // The hands are taken by child order, so reordering the children swaps them; with fewer than
    // three children none is set here.
    if (_eanimType == animType::_tClock && object().childCount() >= 3) {
        _tSecondHand = object().child(0);
        _tMinutesHand = object().child(1);
        _tHoursHand = object().child(2);
    }
    if (_eanimType == animType::_tBoard) ChangematTimer.StartTimer(now(), 0.2f);
    BonusObjectsGenerated.resize(kSlots);
    subscribe(true);
}

void ArchHandler::onDestroy() { subscribe(false); }

void ArchHandler::subscribe(bool on) {
    if (on == subscribed_) return;
    subscribed_ = on;
    setSubscriptions(on, {{EventManager::GameStart, GameEvent::bind(this, &ArchHandler::OnGameStart)}});
}

void ArchHandler::OnGameStart() {
    // The clock is left out: its head keeps its idle turn until a hit.
    if (_eanimType == animType::_tBoard) _objectsState = ObjectsState::_scoringState;
}

void ArchHandler::fixedUpdate() {
    const float dt = static_cast<float>(time().delta());
    if (_eanimType == animType::_tClock) stepClock(dt);
    if (_eanimType != animType::_tBoard) return;
    if (ChangematTimer.IsTimerFinished(now())) chaseTick();
    // About 0.7 s after the latest hit the cone clip runs at speed -1, undoing what the hit played
    // at speed 1.
    if (ScoringTimer.IsTimerFinished(now())) playAnimation(object().find("cone_animation"), "Take 001", -1);
}

// The hands move a fixed angle per physics step, so a changed step length changes their pace; the
// head's turn is scaled by dt.
void ArchHandler::stepClock(float dt) {
    if (engine::SceneObject* h = _tSecondHand.get()) h->transform().rotate({0, 0, _fspeed}, engine::Space::Self);
    if (engine::SceneObject* h = _tMinutesHand.get()) h->transform().rotate({0, 0, _fspeed / 60.f}, engine::Space::Self);
    if (engine::SceneObject* h = _tHoursHand.get()) h->transform().rotate({0, 0, _fspeed / 360.f}, engine::Space::Self);
    const float turn = _fSpeedToRotate * static_cast<float>(dir) * dt;
    if (_objectsState == ObjectsState::_initialisedState) {
        transform().rotate(AxisToRotate * turn, engine::Space::Self);
    } else if (_objectsState == ObjectsState::_destroyingstate) {
        transform().rotate(AxisToRotate * (turn * _varToChange), engine::Space::Self);
        // The boost falls from 10 to 0 in about 100 steps, so the head starts at ten times its
        // idle speed and slows to a stop. A hit during the spin does not refill it. In
        // _scoringState the head then stands still until the next hit.
        _varToChange -= 0.1f;
        if (_varToChange <= 0) {
            _varToChange = 10;
            _objectsState = ObjectsState::_scoringState;
        }
    }
}

// Before the round the lamps chase one after another; the first tick after the start puts them all out.
void ArchHandler::chaseTick() {
    if (_objectsState != ObjectsState::_initialisedState) {
        for (int i = 1; i <= kLamps; ++i) light(i, false);
        // Back to 0 so that the first hit lights lamp 1. The timer is not restarted on this path,
        // which ends the chase.
        _iBoardIndex = 0;
        return;
    }
    // Lamps stay lit as the index climbs: ticks 1 to 6 light lamps 1 to 6 and the seventh clears
    // them.
    if (_iBoardIndex < kLamps) {
        ++_iBoardIndex;
        light(_iBoardIndex, true);
    } else {
        for (int i = 1; i <= kLamps; ++i) light(i, false);
        _iBoardIndex = 0;
    }
    ChangematTimer.StartTimer(now(), 0.2f);
}

engine::SceneObject* ArchHandler::lamp(int n) const { return object().findDeep(std::to_string(n)); }

void ArchHandler::light(int n, bool on) {
    if (engine::SceneObject* l = lamp(n))
        if (auto* r = l->getComponent<engine::MeshRenderer>()) r->setMaterial(on ? _glowMaterial : _normalMaterial);
}

void ArchHandler::onCollisionEnter(const engine::Collision& c) { ballContact(c); }

void ArchHandler::CollidedThis(engine::Transform&, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) {
    // One ball can cause several contacts within a step; the guard lets the first through, so
    // score and reward are given once.
    if (!beginStepGuard(mbISHitted)) return;
    const bool direct = _curPowerUp == POWERUPTYPE::NOTHING;
    GameManager* g = gm();
    switch (_eanimType) {
        case animType::_tClock:
            if (g) g->ClockhitStatus(1);
            if (direct) playClip(kClockClip);
            _objectsState = ObjectsState::_destroyingstate;
            createEffect(ParticalForDestroying, mvTemplatePos_);
            clockBonus(direct);
            showScore(scoreToBeAdded, PointCollided);
            break;
        case animType::_tBoard:
            if (g) g->ArchChainhitStatus(1);
            if (!direct) playClip(kClockClip);
            playAnimation(object().find("cone_animation"), "Take 001", 1);
            boardScoring();
            boardBonus();
            showScore(scoreToBeAdded, PointCollided);
            break;
        case animType::_tarch:
            playClip(kArchClip);
            if (direct) createEffect(ParticalForDestroying, PointCollided);
            if (engine::SceneObject* p = object().parent()) animationHitted(p->parent());
            showScore(scoreToBeAdded, PointCollided);
            break;
    }
}

// Lit lamps count the hits 1 to 5; the sixth puts them all out.
void ArchHandler::boardScoring() {
    ScoringTimer.StartTimer(now(), 0.7f);
    createEffect(ParticalForDestroying, mvTemplatePos_);
    // With mBoardCountNeeded at 5 the index runs 1, 2, 3, 4, 5, 0. The third hit makes it 3: lamps
    // 4 to 6 go dark and lamp 3 lights, with 1 and 2 still on from earlier hits.
    _iBoardIndex = _iBoardIndex >= mBoardCountNeeded ? 0 : _iBoardIndex + 1;
    for (int i = 1; i <= mBoardCountNeeded + 1; ++i)
        if (i > _iBoardIndex) light(i, false);
    light(_iBoardIndex, true);
}

void ArchHandler::boardBonus() {
    BonusObjectsCreator* c = creator();
    if (!c || _GenerationValues.empty() || _BonusTypes.empty()) return;
    // The upper end of the int range is excluded, so the index stays inside _BonusTypes.
    const BONUSAMOUNTTYPE kind = _BonusTypes[random().range(0, static_cast<int>(_BonusTypes.size()))];
    engine::SceneObject* from = object().findDeep("ArchGenerationPoint");
    const engine::Vec3 start = from ? from->transform().position() : transform().position();
    const GENERATIONPOINTCLASS& first = _GenerationValues[0];
    // The reward is created with the first slot's target. For a later slot the target and angles
    // are replaced below, unless _GenerationValues has no entry for it.
    engine::SceneObject* bonus = c->createObject(start, first.GenerationPoints, first.GenerationPointsEulers, kind, 0);
    if (!bonus) return;
    BonusObjectsGenerated.resize(kSlots);
    if (!BonusObjectsGenerated[0]) {
        BonusObjectsGenerated[0] = bonus;
        return;
    }
    for (std::size_t i = 1; i < kSlots; ++i) {
        if (BonusObjectsGenerated[i]) continue;
        BonusObjectsGenerated[i] = bonus;
        if (i < _GenerationValues.size()) {
            if (BonusObjectHandler* b = BonusObjectHandler::of(*bonus)) b->_targetPos = _GenerationValues[i].GenerationPoints;
            bonus->transform().setEulerAngles(_GenerationValues[i].GenerationPointsEulers);
        }
        return;
    }
    // Every slot taken: the slots start again; the rewards already out stay in play.
    for (auto& s : BonusObjectsGenerated) s = nullptr;
    BonusObjectsGenerated[0] = bonus;
}

void ArchHandler::clockBonus(bool direct) {
    BonusObjectsCreator* c = creator();
    if (!c) return;
    // CollidedThis() reports the hit before this count is read. Without a match controller it is
    // taken as 1, which gives _500score.
    const int hits = gm() ? gm()->ClockhitStatus() : 1;
    BONUSAMOUNTTYPE kind = BONUSAMOUNTTYPE::_500score;
    // From a count of 3 a direct contact gives _10000score without a draw; a blast draws 0 or 1
    // and gives _10000score or _Add3Balls.
    if (hits >= 3)
        kind = direct || random().range(0, 2) == 0 ? BONUSAMOUNTTYPE::_10000score : BONUSAMOUNTTYPE::_Add3Balls;
    const engine::Vec3 to{random().range(-2.f, 5.f), random().range(3.f, 5.f), 23};
    c->createObject({0, 17, 23}, to, {0, 30, 270}, kind, 0);
}

}  // namespace game
