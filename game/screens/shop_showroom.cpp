/*
 * Spawns a camera, a stage and a figure from templates, then on each late update puts the stage
 * and figure at the world point this camera sees under one fixed spot of the screen. start() fills
 * the three refs, place() reads them, and close() destroys the objects and empties the refs, so
 * later frames find nothing to move.
 */
#include "game/screens/shop_showroom.h"

#include "engine/assets/asset_library.h"
#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/time/time.h"
#include "game/gui/layout_math.h"
#include "game/play/player_anim_controll.h"

namespace game {

ENGINE_COMPONENT(ShopShowroom);

void ShopShowroom::fields(engine::Fields& f) {
    f("_Figure", _Figure);
    f("_Camera", _Camera);
    f("_Stage", _Stage);
    f("mvFeetOnScreen", mvFeetOnScreen);
    f("mfDistance", mfDistance);
    f("mfTurnSpeed", mfTurnSpeed);
    f("mfFigureScale", mfFigureScale);
}

void ShopShowroom::start() {
    auto make = [this](const engine::TemplateRef& t, engine::Ref<engine::SceneObject>& into) {
        // A ref that is already set is kept, and a template the library lacks leaves its ref
        // empty, so each user of these refs has to test them first.
        if (!into && !t.empty() && context().assets && context().assets->hasTemplate(t.name)) into = &scene().instantiate(t);
    };
    make(_Camera, mgCamera);
    make(_Stage, mgStage);
    make(_Figure, mgFigure);
    place();
}

PlayerAnimControll* ShopShowroom::figure() const {
    return mgFigure ? mgFigure->getComponent<PlayerAnimControll>() : nullptr;
}

void ShopShowroom::show(int player, int bat) {
    if (PlayerAnimControll* f = figure()) f->dressAs(player, bat);
}

void ShopShowroom::showWorn() {
    if (PlayerAnimControll* f = figure()) {
        f->ChangePlayerTexture();
        f->ChangeBatTexture();
    }
}

void ShopShowroom::close() {
    for (engine::Ref<engine::SceneObject>* o : {&mgFigure, &mgStage, &mgCamera}) {
        // An object already on its way out is not destroyed twice. The ref is emptied in either
        // case, so a second close(), such as the one from onDestroy(), does nothing.
        if (engine::SceneObject* obj = o->get())
            if (!obj->destroyRequested()) scene().destroy(*obj);
        o->reset();
    }
}

// The figure stands at its spot on screen whatever the screen's shape, turning on the spot.
void ShopShowroom::place() {
    engine::SceneObject* cam = mgCamera.get();
    engine::Camera* camera = cam ? cam->getComponent<engine::Camera>() : nullptr;
    if (!camera) return;
    const engine::Screen& s = context().screen;
    // Worked out again on each call, so a change of screen size moves the figure with it.
    const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
    const engine::Vec3 feet = camera->viewportToWorldPoint(
        {alignedX(mvFeetOnScreen.x, fit.x), alignedY(mvFeetOnScreen.y, fit.y), mfDistance});
    if (engine::SceneObject* stage = mgStage.get()) stage->transform().setPosition(feet);
    if (engine::SceneObject* fig = mgFigure.get()) {
        fig->transform().setPosition(feet);
        fig->transform().setEulerAngles({0.f, turn_, 0.f});
        fig->transform().setLocalScale(engine::Vec3(mfFigureScale));
    }
}

void ShopShowroom::lateUpdate() {
    // The coin packs' wide panel and the spin wheel (free coins, from the not-enough-coins pop-up) stand where
    // the batsman does: he steps off while either is up.
    const bool packsUp = scene().find("CoinSubScreen(Clone)") || scene().find("BonusScreen(Clone)");
    // activeSelf() equal to packsUp means the object is in the wrong state, so setActive() runs on
    // a change and not every frame.
    for (engine::SceneObject* o : {mgFigure.get(), mgStage.get()})
        if (o && o->activeSelf() == packsUp) o->setActive(!packsUp);
    turn_ += mfTurnSpeed * static_cast<float>(time().delta());
    // Keeps the angle below 360: 359.9 plus a step of 0.4 gives 360.3, which becomes 0.3.
    if (turn_ >= 360.f) turn_ -= 360.f;
    place();
}

}  // namespace game
