/*
 * Runs a timed loading screen. onEnable() schedules openNextScene() after kLoadSeconds, while
 * update() fills the bar from a timer of its own. The bar is therefore only a display: the
 * scheduled call decides when the next scene is requested, and sets the bar to full first.
 */
#include "game/loading/loading_handler.h"

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "game/gui/progrssbar_script.h"
#include "game/platform/external_interface_handler.h"

namespace game {

ENGINE_COMPONENT(LoadingHandler);

void LoadingHandler::fields(engine::Fields& f) {
    f("PostLevel", PostLevel);
    f("mStrScenes", mStrScenes);
}

namespace {
/// The bar shows `value` now (no easing: the loading bar follows the clock).
void show(ProgrssbarScript& bar, float value) {
    bar.setTarget(value);
    bar._Completion = bar._dummyCompletion;
    bar.setCompletion(bar._Completion);
}

// Searches depth first, the object itself before its children, so the first bar in child order
// wins; null when there is none.
ProgrssbarScript* findBar(engine::SceneObject& o) {
    if (auto* bar = o.getComponent<ProgrssbarScript>()) return bar;
    for (std::size_t i = 0; i < o.childCount(); ++i)
        if (ProgrssbarScript* bar = findBar(*o.child(i))) return bar;
    return nullptr;
}
}  // namespace

void LoadingHandler::onEnable() {
    // Enabling the component again must not schedule a second scene change.
    if (mbStarted) return;
    mbStarted = true;
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
    if (!ProgressSlider) ProgressSlider = findBar(object());
    invoke(kLoadSeconds, [this] { openNextScene(); });
}

void LoadingHandler::update() {
    // The bar belongs to the loading screen, which its slot makes after this handler has started.
    if (!ProgressSlider)
        if (auto bars = scene().findComponents<ProgrssbarScript>(); !bars.empty()) ProgressSlider = bars.front();
    // Drawn before the timer advances, so the first update shows 0; at 1.5 s the bar stands at
    // 0.5.
    if (ProgrssbarScript* bar = ProgressSlider.get()) show(*bar, timer / kLoadSeconds);
    timer += static_cast<float>(time().delta());
}

void LoadingHandler::openNextScene() {
    if (mbDone) return;
    mbDone = true;
    if (ProgrssbarScript* bar = ProgressSlider.get()) show(*bar, 1.f);
    // Sent before PostLevel is checked, so the request goes out even when no scene can be opened.
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Initialize);
    // With the two default names, 0 and 1 are valid, while -1 or 2 is logged and not retried,
    // since mbDone is already set.
    if (PostLevel < 0 || PostLevel >= static_cast<int>(mStrScenes.size())) {
        engine::logf("LoadingHandler: no scene number %d; the loading scene stays", PostLevel);
        return;
    }
    if (engine::Runtime* rt = context().runtime) rt->requestSceneLoad(mStrScenes[static_cast<std::size_t>(PostLevel)]);
}

void LoadingHandler::OnSkip() {
    engine::logLine("On Skip Click");
    engine::logLine("Game Skipped");
}

}  // namespace game
