#include "game/play/power_up_controller.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/play/ball_script_test.h"

namespace game {

ENGINE_COMPONENT(PowerUpController);

void PowerUpController::fields(engine::Fields& f) {
    f("ePowerUpType", ePowerUpType);
    f("mBomberRadius", mBomberRadius);
    f("_SwipeEndPosForSplitter", _SwipeEndPosForSplitter);
    f("BallTemplate", BallTemplate);
    f("TargetsToHit", TargetsToHit);
    f("mSplitterCountNeeded", mSplitterCountNeeded);
    f("BomBDestroyParticle", BomBDestroyParticle);
}

void PowerUpController::awake() {
    if (!sGameManager) sGameManager = object().getComponent<GameManager>();
}

// The blast and the split belong to the power-up effects; until they are in, a power-up ball simply ends
// where a plain ball would, so a match never stalls on one.
void PowerUpController::BOMBPOWERHITTED(engine::Transform& ball) {
    if (!ball.object().destroyRequested()) scene().destroy(ball.object());
}

void PowerUpController::SPLITTERPOWER(engine::Transform& ball, engine::SceneObject*) {
    mvPosForSplitterBalls = ball.position();
    ball.object().setActive(false);
    if (BallScriptTest* b = ball.object().getComponent<BallScriptTest>()) b->destoryBall();
    else if (!ball.object().destroyRequested()) scene().destroy(ball.object());
}

}  // namespace game
