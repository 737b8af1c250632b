// The match controller's batting: the swipe read every frame while the match runs (followed across the street
// with ray casts, placing the aim marker at its end), the stroke it picks, and the strike when the swinging
// bat's trigger touches the bowled ball.
#include <cmath>

#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/layout_math.h"
#include "game/play/ball_script_test.h"
#include "game/play/bowler_controller.h"
#include "game/play/input_handler.h"
#include "game/play/player_anim_controll.h"
#include "game/play/power_up_controller.h"
#include "game/play/projectile_velocity.h"

namespace game {

namespace {

constexpr int kIgnoreRaycastLayer = 2;
constexpr float kGroundAimDistance = 30.f;  // along the ray, for a swipe that only ever met the ground

bool isGround(const engine::SceneObject& o) { return o.name() == "Ground" || o.name() == "GroundSide"; }

/// The first solid collider under a screen point, seen from the main camera; figures, balls and triggers
/// (on "Ignore Raycast" or triggers) never catch the aim.
std::optional<engine::RaycastHit> castFromScreen(engine::Scene& scene, engine::Vec3 screen, engine::Ray* rayOut) {
    engine::Camera* cam = engine::Camera::main(scene);
    if (!cam) return std::nullopt;
    const engine::Ray ray = cam->screenPointToRay({screen.x, screen.y});
    if (rayOut) *rayOut = ray;
    return scene.system<engine::PhysicsWorld>().raycast(ray.origin, ray.direction, engine::PhysicsWorld::kNoLimit,
                                                        ~(1u << kIgnoreRaycastLayer), engine::QueryTriggers::Ignore);
}

/// Launch angle by the aim marker's local height.
float launchAngle(float markerHeight) {
    if (markerHeight <= -2.f) return 10.f;
    if (markerHeight <= 2.f) return 15.f;
    if (markerHeight <= 6.f) return 25.f;
    return 35.f;
}

}  // namespace

float GameManager::referencePixelRatio() const {
    const engine::Screen& screen = context().screen;
    const float ratio = fitReference(float(screen.width), float(screen.height)).ratio;
    return ratio > 0.f ? ratio : 1.f;
}

void GameManager::ControllUtility() {
    InputHandler* in = _sInputHandler.get();
    if (!in) in = object().getComponent<InputHandler>();
    if (!in) return;
    OBJECTSTORAGECLASS& mem = ObjectsForHitting;

    switch (_swipeStatus) {
    case swipeStatus::None:
        if (in->isTouchBegan()) {
            vswipeStartPos = in->touchPositions();
            _swipeStatus = swipeStatus::started;
        }
        break;
    case swipeStatus::started:
        if (in->isTouchMoving()) _swipeStatus = swipeStatus::swiping;
        else if (in->isTouchEnded()) _swipeStatus = swipeStatus::None;  // a tap does nothing
        break;
    case swipeStatus::swiping: break;
    }
    if (_swipeStatus != swipeStatus::swiping) return;

    // Follow the finger across the street.
    if (in->isTouchMoving()) {
        vswipeEndPos = in->touchPositions();
        if (auto hit = castFromScreen(scene(), vswipeEndPos, &rayToEndPos); hit && hit->collider) {
            engine::SceneObject* obj = &hit->collider->object();
            mem.PresentTransform = obj;
            if (!mem.PrevTransform) {
                mem.PrevTransform = obj;
            } else if (mem.PrevTransform.get() == obj) {
                mem.prevPositionHittingPoint = hit->point;
            } else {
                if (!isGround(*obj)) {
                    mem.PrevTransform = obj;
                    mem.prevPositionHittingPoint = hit->point;
                }
                mem.positionChanged = hit->point;
            }
        }
    }

    if (!in->isTouchEnded()) return;
    vswipeEndPos = in->touchPositions();
    // Lengths are in reference pixels (the 735 x 550 screen everything is authored for), so a swipe counts the
    // same on a phone and on a large window.
    mfDeltaSwipe = glm::length(vswipeEndPos - vswipeStartPos) / referencePixelRatio();
    if (mfDeltaSwipe < mfDelatNeeded) {
        _swipeStatus = swipeStatus::None;
        mem.PrevTransform.reset();
        mem.PresentTransform.reset();
        return;
    }
    if (auto hit = castFromScreen(scene(), vswipeEndPos, &rayToEndPos); hit && hit->collider)
        if (engine::SceneObject* marker = _tswipeEndPos.get()) {
            if (!isGround(hit->collider->object())) marker->transform().setPosition(hit->point);
            else if (!mem.PrevTransform) marker->transform().setPosition(rayToEndPos.getPoint(kGroundAimDistance));
            else marker->transform().setPosition(mem.prevPositionHittingPoint);
        }
    mem.PrevTransform.reset();
    mem.PresentTransform.reset();
    mem.positionChanged = engine::Vec3(0.f);
    calculatedeltaswipeandDirection();
    _IsTutorialEnabled = false;
}

void GameManager::calculatedeltaswipeandDirection() {
    vswipeDelta = (vswipeStartPos - vswipeEndPos) / referencePixelRatio();
    vswipeDelta.z = 0;
    _swipeStatus = swipeStatus::None;
    vswipeStartPos = vswipeEndPos = engine::Vec3(0.f);
    playAnimOnSwipe(vswipeDelta);
}

void GameManager::playAnimOnSwipe(engine::Vec3 deltaSwipe) {
    BowlerController* bowler = _sBowlerController.get();
    if (!bowler || !bowler->_gBall) return;  // no ball on its way: the swipe only moved the marker
    const float dx = deltaSwipe.x;
    int stroke = 1;                  // "OnDrive"
    if (dx >= 20.f) stroke = 3;      // finger moved left: "PullShot"
    else if (dx < -20.f) stroke = 2;  // finger moved right: "StraightDrive"
    if (PlayerAnimControll* batsman = _sPlayerAnimControll.get()) batsman->playHittingAnimation(stroke);
    _bswipedBat = true;
}

void GameManager::hitBall() {
    BowlerController* bowler = _sBowlerController.get();
    engine::SceneObject* ball = bowler ? bowler->_gBall.get() : nullptr;

    // A splitter ball splits at the bat, swung or not.
    if (SetPowerUpType() == POWERUPTYPE::SPLITTER) {
        SetPowerUpType(POWERUPTYPE::NOTHING);
        if (ball)
            if (PowerUpController* power = sPowerUpController.get()) {
                power->SPLITTERPOWER(ball->transform(), _tswipeEndPos.get());
                return;
            }
        // Without a power-up controller the ball is struck as a plain one.
    }
    if (!ball || !_bswipedBat) return;
    _bswipedBat = false;
    engine::SceneObject* marker = _tswipeEndPos.get();
    if (!marker) return;
    Projectileangle = launchAngle(marker->transform().localPosition().y);
    bowler->_gBall.reset();
    BallToHit = ball;
    if (BallScriptTest* script = ball->getComponent<BallScriptTest>()) script->HittedByBat();
    const float g = scene().system<engine::PhysicsWorld>().gravity().y;
    const float speed = ProjectileVelocity::InitialVelocity(marker->transform().position(), ball->transform(),
                                                            Projectileangle, g);
    if (engine::Rigidbody* rb = ball->getComponent<engine::Rigidbody>())
        rb->setVelocity(ball->transform().forward() * speed);
}

}  // namespace game
