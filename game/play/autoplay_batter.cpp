#include "game/play/autoplay_batter.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/app/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/core/level_types.h"
#include "game/play/bowler_controller.h"
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

ENGINE_COMPONENT(AutoplayBatter);

namespace {

/// The street objects whose hits count for an objective target, by their component type.
std::vector<const char*> objectsFor(LevelTarget t) {
    switch (t) {
    case LevelTarget::Clock: return {"ArchHandler"};
    case LevelTarget::Orland1:
    case LevelTarget::Orland2: return {"OrlandoHandler"};
    case LevelTarget::Gellate: return {"VanHandler", "ConeHandler"};
    case LevelTarget::Blimp: return {"BalloonHandler"};
    case LevelTarget::ArchidChain: return {"ArchHandler"};
    case LevelTarget::CableCar: return {"CableCarHandler"};
    case LevelTarget::BillBoard: return {"TargetManHandler", "TargetManSAHandler"};
    case LevelTarget::Car: return {"CarHandler"};
    case LevelTarget::Cloud9: return {"HotelHandler"};
    case LevelTarget::Windmill: return {"MillFanHandler"};
    case LevelTarget::Coconut: return {"CocoTreeHandler"};
    case LevelTarget::AquaPlane: return {"SurfBoardsHandler"};
    case LevelTarget::Anchor:
    case LevelTarget::PirateChain:
    case LevelTarget::Smoke: return {"ShipHandler"};
    case LevelTarget::Barrel: return {"BlastCylinderHandler"};
    case LevelTarget::Train: return {"TrainHandler"};
    case LevelTarget::Colombus: return {"ColombusRideHandler"};
    case LevelTarget::PaniPoori: return {"PaniPooriStallHandler"};
    case LevelTarget::WelcomeBoard: return {"Entrance1Handler", "Entrance2Handler"};
    case LevelTarget::GaintWheel: return {"FerrisWheel"};
    case LevelTarget::Hoarding: return {"Hoardinghandler"};
    case LevelTarget::Chopper: return {"ChopperHandler"};
    case LevelTarget::Parachute:
    case LevelTarget::ParachuteDhol:
    case LevelTarget::Kites:
    case LevelTarget::Holi:
    case LevelTarget::SecondaryBonusObj:
    case LevelTarget::ExtraBall:
    case LevelTarget::Multiplier:
    case LevelTarget::Bomb:
    case LevelTarget::Splitter: return {"BonusObjectHandler"};
    default: return {};
    }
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

std::vector<std::string> AutoplayBatter::wantedKinds() const {
    std::vector<std::string> out;
    GameManager* gm = GameManager::instance.get();
    const LevelsDetails* level = gm ? gm->currentLevelDetails() : nullptr;
    if (!level) return out;
    for (LevelTarget t : targetsOfLevelType(level->eLevelTypeTarget))
        for (const char* kind : objectsFor(t)) out.emplace_back(kind);
    return out;
}

std::vector<AutoplayBatter::Target> AutoplayBatter::visibleTargets() const {
    std::vector<Target> out;
    engine::Camera* cam = engine::Camera::main(scene());
    if (!cam) return out;
    const std::vector<std::string> wanted = wantedKinds();
    const engine::Rect view = cam->pixelRect();
    auto& physics = scene().system<engine::PhysicsWorld>();
    for (ScoringObjectsUtiliser* s : scene().findComponents<ScoringObjectsUtiliser>()) {
        engine::SceneObject& o = s->object();
        std::vector<engine::Collider*> colliders;
        o.getComponentsInChildren<engine::Collider>(colliders);
        for (engine::Collider* c : colliders) {
            if (c->isTrigger || !c->isActiveAndEnabled()) continue;
            engine::Vec3 lo, hi;
            c->bounds(lo, hi);
            if (lo == hi) continue;
            const engine::Vec3 p = cam->worldToScreenPoint((lo + hi) * 0.5f);
            if (p.z <= 0 || !view.contains({p.x, p.y})) continue;
            // Seen only if nothing stands in front of it.
            const engine::Ray ray = cam->screenPointToRay({p.x, p.y});
            auto hit = physics.raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit, ~(1u << 2),
                                       engine::QueryTriggers::Ignore);
            if (!hit || !hit->collider) continue;
            engine::SceneObject& seen = hit->collider->object();
            if (&seen != &o && !seen.isChildOf(o)) continue;
            Target t;
            t.screen = {p.x, p.y};
            t.object = &o;
            t.wanted = std::find(wanted.begin(), wanted.end(), s->typeName()) != wanted.end();
            out.push_back(t);
            break;  // one point per object
        }
    }
    return out;
}

void AutoplayBatter::beginSwipe() {
    const std::vector<Target> targets = visibleTargets();
    for (const Target& t : targets) engine::logf("DBG target %s wanted %d at %.0f %.0f", t.object->name().c_str(), (int)t.wanted, t.screen.x, t.screen.y);
    for (ScoringObjectsUtiliser* s : scene().findComponents<ScoringObjectsUtiliser>()) { auto p = s->transform().position(); engine::logf("DBG scoring %s %s at %.1f %.1f %.1f", s->object().name().c_str(), s->typeName().c_str(), p.x,p.y,p.z); }
    std::vector<const Target*> wanted, any;
    for (const Target& t : targets) {
        any.push_back(&t);
        if (t.wanted) wanted.push_back(&t);
    }
    const std::vector<const Target*>& pool = (!wanted.empty() && random().value() <= mfPreferObjective) ? wanted : any;
    const engine::Screen& screen = context().screen;
    if (!pool.empty()) to_ = pool[random().range(0, static_cast<int>(pool.size()))]->screen;
    else to_ = {screen.width * random().range(0.3f, 0.7f), screen.height * random().range(0.55f, 0.8f)};

    // The stroke follows the swipe's sideways part: left for the pull, right for the straight drive.
    float side = 0;
    switch (random().range(0, 3)) {
    case 0: side = random().range(-12.f, 12.f); break;  // on drive
    case 1: side = random().range(40.f, 90.f); break;   // start right of the end: pull
    default: side = -random().range(40.f, 90.f); break;  // start left of the end: straight drive
    }
    from_ = {to_.x + side, std::max(4.f, to_.y - mfSwipeRise)};
    frame_ = 0;
    if (GameManager* g = GameManager::instance.get()) engine::logf("DBG counters cloud9 %d wind %d coco %d aqua %d anchor %d barrel %d pirate %d smoke %d bill %d para %d bomb %d score %d", g->Cloud9hitCount, g->WindmillhitCount, g->CoconuthitCount, g->AquaPlanehitCount, g->AnchorChainhitCount, g->BarrelhitCount, g->PirateChainhitCount, g->SmokePipehitCount, g->BillhitCount, g->ParachutehitCount, g->BombhitCount, g->scoreStatus());
    engine::logf("DBG autoplay %s swipe %.0f,%.0f -> %.0f,%.0f targets %zu t=%.2f", object().name().c_str(), from_.x, from_.y, to_.x, to_.y, targets.size(), time().time());
}

void AutoplayBatter::update() {
    engine::Input* input = context().input;
    if (!input) return;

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

    GameManager* gm = GameManager::instance.get();
    BowlerController* bowler = gm ? gm->_sBowlerController.get() : nullptr;
    engine::SceneObject* ball = bowler ? bowler->_gBall.get() : nullptr;
    if (ball && time().frameCount()%20==0) engine::logf("DBG autoplay %s sees ball state %d y %.2f", object().name().c_str(), gm?(int)gm->_eGameStatesType:-1, ball->transform().position().y);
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
}

}  // namespace game
