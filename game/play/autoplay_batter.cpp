#include "game/play/autoplay_batter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/log.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/level_types.h"
#include "game/play/bowler_controller.h"
#include "game/streets/bonus/bonus_object_handler.h"
#include "game/streets/india/chopper_handler.h"
#include "game/streets/india/colombus_ride_handler.h"
#include "game/streets/india/entrance1_handler.h"
#include "game/streets/india/ferris_wheel.h"
#include "game/streets/india/hoarding_handler.h"
#include "game/streets/india/train_handler.h"
#include "game/streets/sa/coco_tree_handler.h"
#include "game/streets/sa/hotel_handler.h"
#include "game/streets/sa/mill_fan_handler.h"
#include "game/streets/sa/ship/ship_handler.h"
#include "game/streets/sa/surf_boards_handler.h"
#include "game/streets/scoring_objects_utiliser.h"
#include "game/streets/wi/arch_handler.h"
#include "game/streets/wi/orlando_handler.h"
#include "game/streets/wi/target_man_handler.h"
#include "game/streets/wi/van_handler.h"

namespace game {

ENGINE_COMPONENT(AutoplayBatter);

namespace {

constexpr int kIgnoreRaycastLayer = 2;

/// How far the round has come on objective part `t`.
int countOf(LevelTarget t, const GameManager& g) {
    switch (t) {
    case LevelTarget::Score: return g.scoreStatus();
    case LevelTarget::Clock: return g.ClockhitCount;
    case LevelTarget::Orland1: return g.Orlando1ChainhitCount;
    case LevelTarget::Orland2: return g.Orlando2ChainhitCount;
    case LevelTarget::Gellate: return g.GellatoChainhitCount;
    case LevelTarget::Blimp: return g.BlimphitCount;
    case LevelTarget::ArchidChain: return g.ArchChainhitCount;
    case LevelTarget::CableCar: return g.CablecarhitCount;
    case LevelTarget::BillBoard: return g.BillhitCount;
    case LevelTarget::Car: return g.CarhitCount;
    case LevelTarget::Multiplier: return g.ScoreMultiplier - 1;
    case LevelTarget::Bomb: return g.BombhitCount;
    case LevelTarget::Parachute: return g.ParachutehitCount;
    case LevelTarget::PirateChain: return g.PirateChainhitCount;
    case LevelTarget::AquaPlane: return g.AquaPlanehitCount;
    case LevelTarget::Splitter: return g.SplitterhitCount;
    case LevelTarget::ExtraBall: return g.ExtraBallhitCount;
    case LevelTarget::Cloud9: return g.Cloud9hitCount;
    case LevelTarget::Windmill: return g.WindmillhitCount;
    case LevelTarget::Coconut: return g.CoconuthitCount;
    case LevelTarget::Anchor: return g.AnchorChainhitCount;
    case LevelTarget::Barrel: return g.BarrelhitCount;
    case LevelTarget::Smoke: return g.SmokePipehitCount;
    case LevelTarget::ParachuteDhol: return g.DholParachutehitCount;
    case LevelTarget::Train: return g.TrainHitCount;
    case LevelTarget::Colombus: return g.ColombusHitCount;
    case LevelTarget::WelcomeBoard: return g.WelcomeHitCount;
    case LevelTarget::GaintWheel: return g.GaintWheelHitCount;
    case LevelTarget::SecondaryBonusObj: return g.SecondaaryObjHitCount;
    case LevelTarget::Kites: return g.KitesHitCount;
    case LevelTarget::PaniPoori: return g.PaniPooriHitCount;
    case LevelTarget::Hoarding: return g.HoardingHitCount;
    case LevelTarget::Chopper: return g.ChopperHitCount;
    case LevelTarget::Ballons: return g.BallonHitCount;
    case LevelTarget::Holi: return g.HoliHitCount;
    }
    return 0;
}

/// The objective parts of the level being played that are not reached yet, in slot order.
/// The objective's parts still open, into `out` (kept by the caller, so asking every frame costs no memory).
void unmetTargets(const GameManager& g, std::vector<LevelTarget>& out) {
    out.clear();
    const LevelsDetails* level = g.currentLevelDetails();
    if (!level) return;
    for (LevelTarget t : targetsOfLevelType(level->eLevelTypeTarget)) {
        const int need = level->target(t);
        if (need > 0 && countOf(t, g) < need) out.push_back(t);
    }
}

/// Street objects of the streets without a role check here: their hits count for the part by component type.
bool movesByType(LevelTarget t, const std::string& type) {
    auto is = [&](std::initializer_list<const char*> names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return type == n; });
    };
    switch (t) {
    case LevelTarget::Clock: return is({"ArchHandler"});
    case LevelTarget::Orland1:
    case LevelTarget::Orland2: return is({"OrlandoHandler"});
    case LevelTarget::Gellate: return is({"VanHandler", "ConeHandler"});
    case LevelTarget::Blimp: return is({"BalloonHandler"});
    case LevelTarget::ArchidChain: return is({"ArchHandler"});
    case LevelTarget::CableCar: return is({"CableCarHandler"});
    case LevelTarget::BillBoard: return is({"TargetManHandler", "TargetManSAHandler"});
    case LevelTarget::Car: return is({"CarHandler"});
    case LevelTarget::Barrel: return is({"BlastCylinderHandler"});
    case LevelTarget::PaniPoori: return is({"PaniPooriStallHandler"});
    case LevelTarget::Chopper: return is({"ChopperHandler"});
    default: return false;
    }
}

bool isIndiaStreetObject(ScoringObjectsUtiliser& s) { return dynamic_cast<IndiaStreetScoringObjects*>(&s) != nullptr; }

/// India street objects count only in the role and state the counter reads: the standing parts of the
/// welcome gate, the wheel itself, a running train, a hoarding part at rest, a ride part not yet hit. The
/// helicopter is called by turning the hoarding boxes, so while none flies they serve its part too.
bool movesOnIndiaStreet(LevelTarget t, ScoringObjectsUtiliser& s) {
    using State = ScoringObjectsUtiliser::ObjectsState;
    if (auto* gate = dynamic_cast<Entrance1Handler*>(&s))
        return t == LevelTarget::WelcomeBoard && gate->_objectsState == State::_scoringState &&
               gate->eEntrancePartType != Entrance1Handler::ENTRANCEPART::SIDEBLOCKS;
    if (auto* wheel = dynamic_cast<FerrisWheel*>(&s))
        return t == LevelTarget::GaintWheel && wheel->eFerrisWheelType == FerrisWheel::FERRISWHEELTYPE::WHEEL;
    if (auto* train = dynamic_cast<TrainHandler*>(&s))
        return t == LevelTarget::Train && train->eMetroType == TrainHandler::METROTYPE::METROTRAIN &&
               train->_objectsState != State::_initialisedState;
    if (auto* hoarding = dynamic_cast<Hoardinghandler*>(&s)) {
        if (hoarding->_objectsState != State::_initialisedState) return false;
        if (t == LevelTarget::Hoarding) return true;
        return t == LevelTarget::Chopper && hoarding->_HoardingType != Hoardinghandler::eHOARDINGTYPE::Hoarding &&
               s.scene().findComponent<ChopperHandler>() == nullptr;
    }
    if (auto* ride = dynamic_cast<ColombusRideHandler*>(&s))
        return t == LevelTarget::Colombus && ride->_objectsState == State::_initialisedState;
    return movesByType(t, s.typeName());
}

/// Whether a hit on `s` moves objective part `t` (the part of an object that counts, where one object plays
/// several roles).
bool moves(LevelTarget t, ScoringObjectsUtiliser& s) {
    if (t == LevelTarget::Score) return true;  // every object scores
    if (auto* bonus = dynamic_cast<BonusObjectHandler*>(&s)) {
        if (bonus->mbIsCollidedThis) return false;
        const BONUSAMOUNTTYPE kind = bonus->_cBONUSPROPERTIES._eBONUSAMOUNTTYPE;
        if (t == LevelTarget::SecondaryBonusObj) return bonus->_eObjType == ObjType::SecondBonusObjects;
        for (BONUSAMOUNTTYPE k : bonusKindsForTarget(t))
            if (k == kind) return true;
        return false;
    }
    using Ship = ShipHandler::SHIPELEMENTTYPE;
    if (auto* ship = dynamic_cast<ShipHandler*>(&s)) {
        const Ship r = ship->_eSHIPELEMENTTYPE;
        switch (t) {
        case LevelTarget::Anchor: return r == Ship::ANCHOR;
        case LevelTarget::PirateChain: return r == Ship::PIRATE;
        case LevelTarget::Smoke:
            return r == Ship::ROTATORBOX1 || r == Ship::ROTATORBOX2 || r == Ship::BONUSELEMENT1 ||
                   r == Ship::BONUSELEMENT2 || r == Ship::TREASUREBOX;
        default: return false;
        }
    }
    if (auto* hotel = dynamic_cast<HotelHandler*>(&s))
        return t == LevelTarget::Cloud9 && hotel->_eHOTELELEMENTTYPE == HotelHandler::HOTELELEMENTTYPE::CLOUD9;
    if (auto* mill = dynamic_cast<MillFanHandler*>(&s))
        return t == LevelTarget::Windmill && mill->_eMILLOBJECTS == MillFanHandler::MILLOBJECTS::FAN;
    if (auto* tree = dynamic_cast<CocoTreeHandler*>(&s))
        return t == LevelTarget::Coconut && (tree->_eCOCOTREETYPE == CocoTreeHandler::COCOTREETYPE::COLLIDEROBJECTS1 ||
                                             tree->_eCOCOTREETYPE == CocoTreeHandler::COCOTREETYPE::COLLIDEROBJECTS2);
    if (auto* board = dynamic_cast<SurfBoardsHandler*>(&s))
        return t == LevelTarget::AquaPlane && board->_eSURFBOARDTYPE == SurfBoardsHandler::SURFBOARDTYPE::BOARD;
    if (auto* arch = dynamic_cast<ArchHandler*>(&s))
        return (t == LevelTarget::Clock && arch->_eanimType == ArchHandler::animType::_tClock) ||
               (t == LevelTarget::ArchidChain && arch->_eanimType == ArchHandler::animType::_tBoard);
    if (auto* van = dynamic_cast<VanFamilyHandler*>(&s)) {
        // Lights of the gelato van count, and the cone the chain brings; the rest only step the chain.
        const auto counting = dynamic_cast<VanHandler*>(van) ? VanFamilyHandler::VANTYPE::LIGHT : VanFamilyHandler::VANTYPE::CONE;
        return t == LevelTarget::Gellate && van->_VanType == counting;
    }
    if (auto* dome = dynamic_cast<OrlandoHandler*>(&s))
        return dome->_idoomindex == 1 ? t == LevelTarget::Orland2 : t == LevelTarget::Orland1;
    if (auto* man = dynamic_cast<TargetManHandler*>(&s))
        return t == LevelTarget::BillBoard && man->_Index == 0 &&
               man->_objectsState == ScoringObjectsUtiliser::ObjectsState::_scoringState;
    if (isIndiaStreetObject(s)) return movesOnIndiaStreet(t, s);
    return movesByType(t, s.typeName());
}

/// The scoring object a collider belongs to: the nearest one up its parents.
ScoringObjectsUtiliser* ownerOf(engine::SceneObject* o) {
    for (; o; o = o->parent())
        if (auto* s = o->getComponent<ScoringObjectsUtiliser>()) return s;
    return nullptr;
}

}  // namespace

void AutoplayBatter::fields(engine::Fields& f) {
    f("mfReleaseHeight", mfReleaseHeight);
    f("miSwipeFrames", miSwipeFrames);
    f("mfSwipeRise", mfSwipeRise);
    f("mfPreferObjective", mfPreferObjective);
    f("mbAlwaysOn", mbAlwaysOn);
}

void AutoplayBatter::awake() {
    if (!context().options.autoplay && !mbAlwaysOn) setEnabled(false);
}

void AutoplayBatter::start() {
    // The street's lists are set up now, while the match is being made, not in the first frame of play.
    const std::size_t scoring = scene().componentsOfKind<ScoringObjectsUtiliser>().size();
    const std::size_t colliders = scene().componentsOfKind<engine::Collider>().size();
    scoringObjects_.reserve(2 * scoring);
    lastMid_.reserve(2 * colliders);
    seenColliders_.reserve(64);
    unmet_.reserve(8);
    visibleScratch_.reserve(2 * scoring);
    targets_.reserve(2 * scoring);
    pool_.reserve(2 * scoring);
    unmetSeen_.reserve(8);
    needs_.reserve(8);
    // One player per match: two would press the same finger in the same frames, and the match would never
    // see a touch begin.
    for (AutoplayBatter* other : scene().findComponents<AutoplayBatter>())
        if (other != this && other->isActiveAndEnabled()) {
            engine::logf("autoplay: one player is enough; the one on \"%s\" stays idle, \"%s\" plays",
                         object().name().c_str(), other->object().name().c_str());
            setEnabled(false);
            return;
        }
}

bool AutoplayBatter::seenAt(ScoringObjectsUtiliser& s, engine::Vec2& screen, engine::Vec3* world,
                            engine::Vec3* velocity) const {
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return false;
    const engine::Rect view = cam->pixelRect();
    auto& physics = scene().system<engine::PhysicsWorld>();
    // The middle of each collider first, then spots nearer its edges (a mast or a sail may hide the middle).
    static constexpr std::array<engine::Vec2, 9> kSpots{{
        {0, 0}, {-0.3f, 0}, {0.3f, 0}, {0, 0.3f}, {0, -0.3f}, {-0.3f, 0.3f}, {0.3f, 0.3f}, {-0.3f, -0.3f}, {0.3f, -0.3f}}};
    // Its own solid colliders, picked once: a ray for each spot does not change which they are.
    std::vector<engine::Collider*>& colliders = seenColliders_;
    colliders.clear();
    s.object().getComponentsInChildren<engine::Collider>(colliders);
    std::erase_if(colliders, [&s](engine::Collider* c) {
        return c->isTrigger || !c->isActiveAndEnabled() || ownerOf(&c->object()) != &s;
    });
    for (const engine::Vec2 spot : kSpots)
        for (engine::Collider* c : colliders) {
            engine::Vec3 lo, hi;
            c->bounds(lo, hi);
            if (lo == hi) continue;
            const engine::Vec3 mid = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
            const engine::Vec3 p = cam->worldToScreenPoint(mid + engine::Vec3{spot.x * half.x, spot.y * half.y, 0});
            if (p.z <= 0 || !view.contains({p.x, p.y})) continue;
            // Seen only if nothing stands in front of it.
            const engine::Ray ray = cam->screenPointToRay({p.x, p.y});
            auto hit = physics.raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                       ~(1u << kIgnoreRaycastLayer), engine::QueryTriggers::Ignore);
            if (!hit || !hit->collider || ownerOf(&hit->collider->object()) != &s) continue;
            screen = {p.x, p.y};
            if (world) *world = hit->point;
            if (velocity) {
                *velocity = engine::Vec3(0.f);
                const double dt = time().time() - lastMotionTime_;
                const auto it = std::find_if(lastMid_.begin(), lastMid_.end(), [c](const auto& m) { return m.first == c; });
                if (it != lastMid_.end() && lastMotionTime_ >= 0 && dt > 1e-4)
                    *velocity = (mid - it->second) / static_cast<float>(dt);
            }
            return true;
        }
    return false;
}

const std::vector<AutoplayBatter::Target>& AutoplayBatter::visibleTargets() const {
    std::vector<Target>& out = targets_;
    out.clear();
    const GameManager* gm = GameManager::instance.get();
    std::vector<LevelTarget>& unmet = unmetSeen_;
    unmet.clear();
    if (gm) unmetTargets(*gm, unmet);
    std::vector<ScoringObjectsUtiliser*>& scoring = visibleScratch_;
    scoring.clear();
    for (std::size_t i = 0; i < scene().rootCount(); ++i) scene().root(i)->getComponentsInChildren(scoring);
    for (ScoringObjectsUtiliser* s : scoring) {
        Target t;
        if (!seenAt(*s, t.screen, &t.world, &t.velocity)) continue;
        t.object = &s->object();
        // Every object scores: one that also moves another part still open is wanted for that part, so the
        // rarer targets (the blimp, the cable car) are sought while the score is still short as well.
        for (std::size_t i = 0; i < unmet.size() && t.need < 0; ++i)
            if (unmet[i] != LevelTarget::Score && moves(unmet[i], *s)) t.need = static_cast<int>(i);
        for (std::size_t i = 0; i < unmet.size() && t.need < 0; ++i)
            if (unmet[i] == LevelTarget::Score) t.need = static_cast<int>(i);
        t.wanted = t.need >= 0;
        t.forScore = t.wanted && unmet[t.need] == LevelTarget::Score;
        t.points = s->scoreToBeAdded;
        if (auto* bonus = dynamic_cast<BonusObjectHandler*>(s)) t.points = bonus->_cBONUSPROPERTIES.scoreToBeUpdated;
        out.push_back(t);
    }
    return out;
}

void AutoplayBatter::noteMotion() {
    // The colliders on or under the street's live scoring objects, found through the scene's lists of each
    // kind (this runs every frame of a ball's flight; a walk of the whole street would cost more than play).
    engine::Scene& sc = scene();
    scoringObjects_.clear();
    for (engine::Component* c : sc.componentsOfKind<ScoringObjectsUtiliser>())
        if (!c->destroyed() && c->object().activeInHierarchy()) scoringObjects_.push_back(&c->object());
    std::sort(scoringObjects_.begin(), scoringObjects_.end());
    lastMid_.clear();
    for (engine::Component* c : sc.componentsOfKind<engine::Collider>()) {
        if (c->destroyed() || !c->object().activeInHierarchy()) continue;
        bool onScoring = false;
        for (const engine::SceneObject* o = &c->object(); o && !onScoring; o = o->parent())
            onScoring = std::binary_search(scoringObjects_.begin(), scoringObjects_.end(), o);
        if (!onScoring) continue;
        engine::Vec3 lo, hi;
        static_cast<engine::Collider*>(c)->bounds(lo, hi);
        lastMid_.push_back({c, (lo + hi) * 0.5f});
    }
    lastMotionTime_ = time().time();
}

engine::Vec2 AutoplayBatter::aimFor(const Target& t, bool* blocked) const {
    if (blocked) *blocked = false;
    const float speed = glm::length(t.velocity);
    engine::Camera* cam = engine::Camera::main(scene());
    if (speed < 0.5f || !cam || !t.object) return t.screen;
    // The ball is struck at the crease; its flight to the spot takes about as long as a projectile launched
    // at the stroke's angle for the spot's height needs (the same angles the stroke picks).
    const GameManager* gm = GameManager::instance.get();
    const engine::SceneObject* ball = gm && gm->_sBowlerController ? gm->_sBowlerController->_gBall.get() : nullptr;
    const engine::Vec3 from = ball ? ball->transform().position() : cam->transform().position();
    const engine::Vec3 d = t.world - from;
    const float across = glm::length(engine::Vec2(d.x, d.z));
    const float h = t.world.y;
    const float angle = h <= -2.f ? 10.f : h <= 2.f ? 15.f : h <= 6.f ? 25.f : 35.f;
    const float rise = across * std::tan(glm::radians(angle)) - d.y;
    if (rise <= 0) return t.screen;
    const float g = -scene().system<engine::PhysicsWorld>().gravity().y;
    if (g <= 0) return t.screen;
    const float flight = std::sqrt(2.f * rise / g);
    const engine::Vec3 ahead = t.world + t.velocity * flight;
    const engine::Vec3 p = cam->worldToScreenPoint(ahead);
    if (p.z <= 0) return t.screen;
    // Only where the object itself is there now to take the aim: otherwise the swipe would aim past it.
    const engine::Ray ray = cam->screenPointToRay({p.x, p.y});
    auto hit = scene().system<engine::PhysicsWorld>().raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                                              ~(1u << kIgnoreRaycastLayer), engine::QueryTriggers::Ignore);
    // The object itself, or a part of the same thing (the next seat row of a ride, the next car of a train).
    const ScoringObjectsUtiliser* owner = hit && hit->collider ? ownerOf(&hit->collider->object()) : nullptr;
    const engine::SceneObject* aimed = t.object.get();
    if (!owner || (&owner->object() != aimed && owner->object().parent() != aimed->parent())) {
        if (blocked) *blocked = true;
        return t.screen;
    }
    return {p.x, p.y};
}

engine::Vec2 AutoplayBatter::aimForAnyOf(const std::vector<const Target*>& pool, std::size_t first) const {
    bool blocked = false;
    const engine::Vec2 aim = aimFor(*pool[first], &blocked);
    if (!blocked) return aim;
    // The spot seen would be empty by the time the ball is there: another target for the same part of the
    // objective that can be led (the cable car's cabin below its hanger, when an arch stands before the
    // hanger's way) is the better swipe.
    for (std::size_t k = 1; k < pool.size(); ++k) {
        const Target& other = *pool[(first + k) % pool.size()];
        if (other.need != pool[first]->need) continue;
        bool otherBlocked = false;
        const engine::Vec2 otherAim = aimFor(other, &otherBlocked);
        if (!otherBlocked) return otherAim;
    }
    return aim;
}

void AutoplayBatter::beginSwipe() {
    const std::vector<Target>& targets = visibleTargets();
    // The objective parts still open that some object in view would move; one of them is picked first (so an
    // object made of many parts is not favoured), then an object for it.
    std::vector<int>& needs = needs_;
    needs.clear();
    for (const Target& t : targets)
        if (t.wanted && std::find(needs.begin(), needs.end(), t.need) == needs.end()) needs.push_back(t.need);
    std::sort(needs.begin(), needs.end());
    std::vector<const Target*>& pool = pool_;
    pool.clear();
    bool forPoints = false;
    if (!needs.empty() && random().value() <= mfPreferObjective) {
        const int need = needs[random().range(0, static_cast<int>(needs.size()))];
        for (const Target& t : targets)
            if (t.need == need) pool.push_back(&t);
        forPoints = !pool.empty() && pool.front()->forScore;
    } else {
        for (const Target& t : targets) pool.push_back(&t);
    }
    const engine::Screen& screen = context().screen;
    if (pool.empty()) {
        to_ = {screen.width * random().range(0.3f, 0.7f), screen.height * random().range(0.55f, 0.8f)};
    } else if (forPoints) {
        // Playing for points: the richer an object, the likelier the aim (floating bonuses show their worth).
        auto weight = [](const Target* t) { return static_cast<float>(std::max(t->points, 50)); };
        float total = 0;
        for (const Target* t : pool) total += weight(t);
        float pick = random().range(0.f, total);
        const Target* chosen = pool.back();
        for (const Target* t : pool) {
            if (pick <= weight(t)) {
                chosen = t;
                break;
            }
            pick -= weight(t);
        }
        to_ = aimFor(*chosen);
    } else {
        to_ = aimForAnyOf(pool, static_cast<std::size_t>(random().range(0, static_cast<int>(pool.size()))));
    }

    // The stroke follows the swipe's sideways part: left for the pull, right for the straight drive.
    float side = 0;
    switch (random().range(0, 3)) {
    case 0: side = random().range(-12.f, 12.f); break;  // on drive
    case 1: side = random().range(40.f, 90.f); break;   // start right of the end: pull
    default: side = -random().range(40.f, 90.f); break;  // start left of the end: straight drive
    }
    from_ = {to_.x + side, std::max(4.f, to_.y - mfSwipeRise)};
    frame_ = 0;
}

void AutoplayBatter::armPowerUp() {
    // As a player taps the HUD's bomb or splitter button during the run-up, when the objective asks for one.
    GameManager* gm = GameManager::instance.get();
    BowlerController* bowler = gm ? gm->_sBowlerController.get() : nullptr;
    if (!bowler || bowler->_gBall || bowler->_eBOWLINGSTATES != BOWLINGSTATES::THROWING) {
        if (bowler && bowler->_gBall) armed_ = false;
        return;
    }
    if (armed_ || gm->SetPowerUpType() != POWERUPTYPE::NOTHING) return;
    unmetTargets(*gm, unmet_);
    for (LevelTarget t : unmet_) {
        if (t == LevelTarget::Bomb && gm->BombAvailableLevel() > 0) {
            gm->SettingNextBallPowerUp(POWERUPTYPE::BOMB);
        } else if (t == LevelTarget::Splitter && gm->SplitterAvailableLevel() > 0) {
            gm->SettingNextBallPowerUp(POWERUPTYPE::SPLITTER);
        } else {
            continue;
        }
        gm->GetScoreMultiplier();
        armed_ = true;
        return;
    }
}

void AutoplayBatter::update() {
    engine::Input* input = context().input;
    if (!input) return;
    GameManager* gm = GameManager::instance.get();
    // While the match is paused the batsman's stand-in waits with the player, a swipe half drawn included;
    // what it saw of the street last does not grow old meanwhile.
    if (gm && gm->_eGameStatesType == eGameStates::GamePaused) {
        if (lastMotionTime_ >= 0) lastMotionTime_ += time().delta();
        return;
    }

    if (frame_ >= 0) {
        const int n = std::max(2, miSwipeFrames);
        if (frame_ == 0) input->pressTouch(0, from_);
        else if (frame_ < n) input->moveTouch(0, from_ + (to_ - from_) * (static_cast<float>(frame_) / n));
        else {
            input->releaseTouch(0, to_);
            frame_ = -1;
            return;
        }
        ++frame_;
        return;
    }

    if (gm && gm->_eGameStatesType == eGameStates::GameRunning) armPowerUp();
    BowlerController* bowler = gm ? gm->_sBowlerController.get() : nullptr;
    engine::SceneObject* ball = bowler ? bowler->_gBall.get() : nullptr;
    if (!gm || gm->_eGameStatesType != eGameStates::GameRunning || !ball || ball == played_.get()) {
        haveLast_ = false;
        return;
    }
    if (watched_.get() != ball) {
        watched_ = ball;
        haveLast_ = false;
    }
    const engine::Vec3 now = ball->transform().position();
    if (haveLast_) {
        // Where the ball will be when the swipe is let go, from how it moved over the last frame.
        const engine::Vec3 ahead = now + (now - last_) * static_cast<float>(std::max(2, miSwipeFrames) + 1);
        const bool falling = now.y < last_.y;
        if (falling && ahead.y <= mfReleaseHeight) {
            played_ = ball;
            beginSwipe();
        }
    }
    last_ = now;
    haveLast_ = true;
    // Where the street's objects are now, so that the next frame's swipe can allow for the ones that move.
    noteMotion();
}

}  // namespace game
