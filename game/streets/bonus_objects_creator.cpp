// The bonus creator: score texts and direct score pop-ups, the balloon and car timers, the event handlers, and
// the entry points that copy and set up bonus objects. The bonus objects themselves (their kinds, motions and
// grants) live with the bonus handler; a build without it says so in the log once per kind and releases
// nothing. Longer than most sources: the 29 kind records are listed twice (data and lookup).
#include "game/streets/bonus_objects_creator.h"

#include <cstdio>
#include <string>

#include "engine/app/log.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_text.h"
#include "game/core/event_manager.h"
#include "game/core/game_manager.h"
#include "game/core/levels_handler.h"
#include "game/play/tutorial_handler.h"

#include "game/streets/bonus/bonus_object_handler.h"

namespace game {
namespace {

// The swipe hand belongs to the levels that teach (their record asks for the tutorial); never to the time game.
bool tutorialLevel(const GameManager& g) {
    // A missing levels handler makes the answer false. The null test has to stay ahead of the
    // record access in this chain.
    const LevelsHandler* level = g.sLevelHandler.get();
    return g._GAMEMODE == GAMEMODE::LEVELBASED && level && level->_CurrentLevelDetails._CreateTutorial;
}

// `%g` writes up to six significant digits without trailing zeros, so (1.5, 0, -2) reads "(1.5, 0,
// -2)". Three such numbers with their punctuation fit well inside the 96 characters.
std::string vecText(engine::Vec3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
    return buf;
}

// A lifetime of 5 is logged as "5" and 2.5 as "2.5", where std::to_string would give "5.000000".
std::string numberText(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Returns nullptr for an empty template, so callers can leave `_InstantiatedObj` alone in that
// case. With a null `pos` nothing moves the copy afterwards.
engine::SceneObject* copyAt(engine::Scene& scene, const engine::TemplateRef& t, engine::Vec3* pos) {
    if (t.empty()) return nullptr;
    engine::SceneObject& o = scene.instantiate(t);
    if (pos) o.transform().setPosition(*pos);
    return &o;
}

// An object with no ScreenText below it is left unchanged. A null `color` keeps the colour the
// text already has.
void setText(engine::SceneObject& o, const std::string& text, const engine::Color* color) {
    if (auto* t = o.getComponentInChildren<engine::ScreenText>(true)) {
        t->setText(text);
        if (color) t->setColor(*color);
    }
}

}  // namespace

// The hand receives the Transform itself, while a plain marker gets the target's position once and
// is not moved again here.
void BonusObjectsCreator::pointTutorialAt(engine::SceneObject& pointer, engine::Transform& target) {
    if (TutorialHandler* hand = pointer.getComponent<TutorialHandler>()) hand->setTarget(target);
    else pointer.transform().setPosition(target.position());  // a plain marker: placed on the collectable
}

// Each kind record goes in whole and lists its own members through BONUSELEMENTS::fields. The
// timers, `_InstantiatedObj` and `_sGameManager` are left out because they are state of the
// running game, set by the methods below.
void BonusObjectsCreator::fields(engine::Fields& f) {
    f("_gBonusObject", _gBonusObject);
    f("_gBallon", _gBallon);
    f("_gcar", _gcar);
    f("_gscoreText", _gscoreText);
    f("_gscorepopupText", _gscorepopupText);
    f("_GScoreParticles", _GScoreParticles);
    f("_100Elements", _100Elements);
    f("_300Elements", _300Elements);
    f("_500Elements", _500Elements);
    f("_1000Elements", _1000Elements);
    f("_3000Elements", _3000Elements);
    f("_5000Elements", _5000Elements);
    f("_10000Elements", _10000Elements);
    f("_BombElement", _BombElement);
    f("_SplitterElement", _SplitterElement);
    f("_Add3Balls", _Add3Balls);
    f("_Add5Balls", _Add5Balls);
    f("_ScoreMultiplierElements", _ScoreMultiplierElements);
    f("_FlightDirectionElements", _FlightDirectionElements);
    f("_TrafficCircleElements", _TrafficCircleElements);
    f("_LaternElements", _LaternElements);
    f("_ParachuteType1Elements", _ParachuteType1Elements);
    f("_ParachuteType2Elements", _ParachuteType2Elements);
    f("_ParachuteType3Elements", _ParachuteType3Elements);
    f("_ParachuteType4Elements", _ParachuteType4Elements);
    f("_DholParachuteElements", _DholParachuteElements);
    f("_Holi1Elements", _Holi1Elements);
    f("_Holi2Elements", _Holi2Elements);
    f("_Holi3Elements", _Holi3Elements);
    f("_Kites1Elements", _Kites1Elements);
    f("_Kites2Elements", _Kites2Elements);
    f("_Kites3Elements", _Kites3Elements);
    f("_LaternIndia1Elements", _LaternIndia1Elements);
    f("_LaternIndia2Elements", _LaternIndia2Elements);
    f("_LaternIndia3Elements", _LaternIndia3Elements);
    f("_ParticleForCreating", _ParticleForCreating);
    f("_gTutorialPointer", _gTutorialPointer);
}

// ---- lifecycle and events ----

void BonusObjectsCreator::awake() {
    // The instance may still be empty at this moment; gm() then looks it up again on each use.
    _sGameManager = GameManager::instance;
    subscribe(true);
}

void BonusObjectsCreator::onDestroy() { subscribe(false); }

// Awake and destruction pass through the same table, so an event added here is also given up again
// without a second list to maintain.
void BonusObjectsCreator::subscribe(bool on) {
    const GameEvent pause = GameEvent::bind(this, &BonusObjectsCreator::Pause);
    const GameEvent resume = GameEvent::bind(this, &BonusObjectsCreator::Resume);
    const GameEvent quit = GameEvent::bind(this, &BonusObjectsCreator::Quit);
    setSubscriptions(on, {
        {EventManager::Pause, pause},
        {EventManager::Resume, resume},
        {EventManager::GameOver, pause},
        {EventManager::Replay, quit},
        {EventManager::GameNextLevel, quit},
        {EventManager::Quit, quit},
    });
}

// Disabling the component stops fixedUpdate from polling the timers. The countdowns themselves
// were handed to PauseHeld in the constructor.
void BonusObjectsCreator::Pause() { setEnabled(false); }
void BonusObjectsCreator::Resume() { setEnabled(true); }

// GameOver disables the component through Pause, and a replay or next level may follow without a
// Resume. Without the enabling here, the timers of the new round would not be checked.
void BonusObjectsCreator::Quit() {
    setEnabled(true);
    BalloonTimer = TimerCount{};
    CarTimer = TimerCount{};
}

// Prefers the reference taken in awake and falls back to the static instance. The result can still
// be nullptr, so each caller tests it.
GameManager* BonusObjectsCreator::gm() const {
    if (GameManager* g = _sGameManager.get()) return g;
    return GameManager::instance.get();
}

// ---- score texts ----

void BonusObjectsCreator::createScoreText(int score, engine::Vec3 posToCreate, engine::Color) {
    GameManager* g = gm();
    // Points that no longer count (the result is shown) are not shown flying either.
    if (g && !g->acceptsScore()) return;
    // The points are booked before the camera and the template are checked, so a missing one costs
    // only the text. A score of 0 is passed on too and stops at the next line.
    if (g) g->scoreStatus(score);
    if (score == 0) return;
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam || _gscoreText.empty()) return;
    // The hit point is in world space but the text is placed in viewport coordinates. Only x and y
    // are taken over; z stays the template's own.
    const engine::Vec3 vp = cam->worldToViewportPoint(posToCreate);
    engine::SceneObject& text = scene().instantiate(_gscoreText);
    text.transform().setPosition({vp.x, vp.y, text.transform().position().z});
    // Shows the score as passed in, before any multiplying that the match applies to it.
    setText(text, std::to_string(score), nullptr);
    _InstantiatedObj = &text;
}

// Differs from createScoreText in three ways: the position is already in viewport coordinates and
// needs no camera, acceptsScore is not asked, and a score of 0 still makes its effect and pop-up.
// The points are booked even when both templates are empty.
void BonusObjectsCreator::CreateDirectScore(int score, engine::Vec3 posToCreate, engine::Color initialColor) {
    copyAt(scene(), _GScoreParticles, nullptr);
    if (!_gscorepopupText.empty()) {
        engine::SceneObject& text = scene().instantiate(_gscorepopupText);
        text.transform().setPosition({posToCreate.x, posToCreate.y, text.transform().position().z});
        setText(text, std::to_string(score), &initialColor);
        _InstantiatedObj = &text;
    }
    if (GameManager* g = gm()) g->scoreStatus(score);
}

// ---- bonus objects ----

BONUSELEMENTS* BonusObjectsCreator::elementsOf(BONUSAMOUNTTYPE kind) {
    // The order is the contract: a kind's number is its index here, so 0 gives `_100Elements`, 9
    // gives `_Add3Balls` and 28 gives `_LaternIndia3Elements`. A new kind needs its entry at the
    // matching place and `kBonusAmountTypeCount` raised with it, or the bounds test below no
    // longer fits the table. The pointers lead into this component and last only as long as it
    // does.
    BONUSELEMENTS* all[] = {
        &_100Elements, &_300Elements, &_500Elements, &_1000Elements, &_3000Elements, &_5000Elements,
        &_10000Elements, &_BombElement, &_SplitterElement, &_Add3Balls, &_Add5Balls, &_ScoreMultiplierElements,
        &_FlightDirectionElements, &_TrafficCircleElements, &_LaternElements, &_ParachuteType1Elements,
        &_ParachuteType2Elements, &_ParachuteType3Elements, &_ParachuteType4Elements, &_DholParachuteElements,
        &_Holi1Elements, &_Holi2Elements, &_Holi3Elements, &_Kites1Elements, &_Kites2Elements, &_Kites3Elements,
        &_LaternIndia1Elements, &_LaternIndia2Elements, &_LaternIndia3Elements,
    };
    const int i = static_cast<int>(kind);
    return i >= 0 && i < kBonusAmountTypeCount ? all[i] : nullptr;
}

namespace {
// One line per kind and entry point, so a street full of rewards does not flood the log.
void reportNotReleased(int slot, const char* entry, const char* why, BONUSAMOUNTTYPE kind, engine::Vec3 at) {
    // One bit set per entry point: 0 for createObject, 1 for createBonusForLevel, 2 for
    // createSecondaryBonusForLevel. Being static, they are shared by every creator and are not
    // cleared between rounds. The reason is not part of the mark, so a second reason for the same
    // kind and entry stays silent.
    static unsigned reported[3] = {0, 0, 0};
    const int k = static_cast<int>(kind);
    // Kind 5 gets bit 32 (1u << 5). A number outside 0..31 would make the shift undefined, so it
    // gets no bit and is logged on each call. The set has room for 32 kinds.
    const unsigned bit = k >= 0 && k < 32 ? 1u << k : 0u;
    if (bit && (reported[slot] & bit)) return;
    reported[slot] |= bit;
    engine::logLine(std::string("BonusObjectsCreator: ") + entry + ": " + why + "; " + std::string(to_string(kind)) +
                    " at " + vecText(at) + " not released");
}
}  // namespace


// Shared first half of the three entry points, with three outcomes: nullptr and no handler without
// a template, the copy with a null handler when the template carries none, or both. Callers
// therefore test the handler, not the returned object, before preparing the bonus.
engine::SceneObject* BonusObjectsCreator::copyBonus(int slot, const char* entry, BONUSAMOUNTTYPE kind, engine::Vec3 at,
                                                   engine::Vec3 eulers, BonusObjectHandler*& handler) {
    handler = nullptr;
    if (_gBonusObject.empty()) {
        reportNotReleased(slot, entry, "no bonus object template", kind, at);
        return nullptr;
    }
    // The copy is made with the identity rotation (w first) and turned by the next line, since the
    // caller's angles are Euler angles.
    engine::SceneObject& outer = scene().instantiate(_gBonusObject.name, at, engine::Quat{1, 0, 0, 0});
    outer.transform().setEulerAngles(eulers);
    // Recorded before the handler is looked up, so setBonusProps refers to this copy from here on.
    _InstantiatedObj = &outer;
    handler = BonusObjectHandler::of(outer);
    if (!handler) reportNotReleased(slot, entry, "the bonus object template has no bonus handler", kind, at);
    return &outer;
}

engine::SceneObject* BonusObjectsCreator::createObject(engine::Vec3 posToGenerate, engine::Vec3 positionToReach,
                                                       engine::Vec3 eulers, BONUSAMOUNTTYPE _scoreType, float speed) {
    BonusObjectHandler* h = nullptr;
    engine::SceneObject* outer = copyBonus(0, "createObject", _scoreType, posToGenerate, eulers, h);
    if (!h) return outer;
    // For a kind outside the table elementsOf gives nullptr, and the handler receives that null
    // record.
    h->prepareStreetReward(positionToReach, _scoreType, elementsOf(_scoreType), speed);
    // The aim is logged only when it differs from the start. The chopper passes one point for
    // both, so its rewards are logged without a target.
    engine::logLine("bonus released: " + std::string(to_string(_scoreType)) + " at " + vecText(posToGenerate) +
                    (engine::samePosition(posToGenerate, positionToReach) ? std::string()
                                                                          : " aiming at " + vecText(positionToReach)));
    return outer;
}

engine::SceneObject* BonusObjectsCreator::createBonusForLevel(engine::Transform& GenerationPosition,
                                                              BONUSAMOUNTTYPE eBonusType, float lifeTime) {
    const engine::Vec3 at = GenerationPosition.position();
    BonusObjectHandler* h = nullptr;
    engine::SceneObject* outer = copyBonus(1, "createBonusForLevel", eBonusType, at, GenerationPosition.eulerAngles(), h);
    if (!h) return outer;
    h->prepareLevelBonus(at, eBonusType, elementsOf(eBonusType), lifeTime);
    engine::logLine("level bonus released: " + std::string(to_string(eBonusType)) + " at " + vecText(at) + " for " +
                    numberText(lifeTime) + " s");

    // The appearance effect: power-ups and score tokens may bring their own.
    const int k = static_cast<int>(eBonusType);
    // The test is on the kind's number, so it relies on the score tokens, the bomb and the
    // splitter being adjacent in the enum. `_Add3Balls` lies beyond the range and gets the default
    // effect even if its record names one.
    const bool ownEffect = k >= static_cast<int>(BONUSAMOUNTTYPE::_100score) && k <= static_cast<int>(BONUSAMOUNTTYPE::_SplitterElement);
    const BONUSELEMENTS* e = elementsOf(eBonusType);
    const engine::TemplateRef& effect = ownEffect && e && !e->ParticleForCreating.empty() ? e->ParticleForCreating : _ParticleForCreating;
    // Uses the handler's position after prepareLevelBonus has run, not `at`, so the effect appears
    // where the bonus object really is.
    if (!effect.empty()) scene().instantiate(effect.name, h->transform().position(), engine::Quat{1, 0, 0, 0});

    // The first level bonus of a tutorial level gets the pointer, until the player's first accepted swipe.
    if (GameManager* g = gm(); g && g->_IsTutorialEnabled && !g->_IsTutorialCreated && tutorialLevel(*g)) {
        // Set before the template is tested, so the single chance is used up even when no pointer
        // is assigned. The flag is kept in the game manager, not in this component.
        g->_IsTutorialCreated = true;
        if (!_gTutorialPointer.empty()) pointTutorialAt(scene().instantiate(_gTutorialPointer), h->transform());
    }
    return outer;
}

// Goes the same way as createBonusForLevel but makes no appearance effect and never claims the
// tutorial pointer.
engine::SceneObject* BonusObjectsCreator::createSecondaryBonusForLevel(engine::Transform& GenerationPosition,
                                                                       BONUSAMOUNTTYPE eBonusType,
                                                                       eSecondaryBonusAnimType AnimType,
                                                                       float yDiffToTarget, float Speed) {
    BonusObjectHandler* h = nullptr;
    engine::SceneObject* outer = copyBonus(2, "createSecondaryBonusForLevel", eBonusType, GenerationPosition.position(),
                                           GenerationPosition.eulerAngles(), h);
    if (!h) return outer;
    h->prepareSecondaryBonus(eBonusType, elementsOf(eBonusType), AnimType, yDiffToTarget, Speed);
    engine::logLine("secondary bonus released: " + std::string(to_string(eBonusType)) + " at " +
                    vecText(GenerationPosition.position()));
    return outer;
}

// Works on `_InstantiatedObj`, which score texts, balloons and cars replace as well. Call it
// directly after creating the bonus, before anything else is created.
void BonusObjectsCreator::setBonusProps(BONUSAMOUNTTYPE eBonusType) {
    const BONUSELEMENTS* e = elementsOf(eBonusType);
    engine::SceneObject* last = _InstantiatedObj.get();
    if (!e || !last) return;  // kinds outside the table keep the template's look
    if (BonusObjectHandler* h = BonusObjectHandler::of(*last)) h->setBonusProps(eBonusType, e);
}


// ---- balloon and car ----

void BonusObjectsCreator::createBallonDummy(float delaytime) {
    // Start and check must read the same clock: a call at 12 s with a delay of 5 s is due at 17 s
    // of the scene's time, which fixedUpdate compares against.
    BalloonTimer.StartTimer(static_cast<float>(time().time()), delaytime);
}

void BonusObjectsCreator::createCarDummy(float delaytime) {
    CarTimer.StartTimer(static_cast<float>(time().time()), delaytime);
}

// With an empty template the previously created object stays recorded as the last one.
void BonusObjectsCreator::createBalloon() {
    if (engine::SceneObject* o = copyAt(scene(), _gBallon, nullptr)) _InstantiatedObj = o;
}

void BonusObjectsCreator::createcar() {
    if (engine::SceneObject* o = copyAt(scene(), _gcar, nullptr)) _InstantiatedObj = o;
}

// One copy per schedule depends on IsTimerFinished answering true a single time for each wait; a
// timer that went on answering true would release a copy every physics step.
void BonusObjectsCreator::fixedUpdate() {
    const float now = static_cast<float>(time().time());
    if (BalloonTimer.IsTimerFinished(now)) createBalloon();
    if (CarTimer.IsTimerFinished(now)) createcar();
}

ENGINE_COMPONENT(BonusObjectsCreator);

}  // namespace game
