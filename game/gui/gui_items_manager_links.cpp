/*
 * Turns a list of item and destination pairs into tap handlers of the base manager. start binds
 * one handler per link and then runs Init; a later tap comes through OnSelectedEvent into follow,
 * which asks the runtime to quit or load a scene, or the screen's slot to close or change screen.
 * The two animation hooks only write log lines.
 */
#include "game/gui/gui_items_manager_links.h"

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene_object.h"
#include "game/gui/screen_manager.h"

namespace game {

ENGINE_COMPONENT(GUIItemsManagerLinks);

void GUIItemLink::fields(engine::Fields& f) {
    f("_Item", _Item);
    f("_To", _To);
}

void GUIItemsManagerLinks::start() {
    for (const GUIItemLink& link : _Links) {
        // A link without an item name is skipped. When two links name the same item, the later one
        // wins, since onTap overwrites.
        if (link._Item.empty()) continue;
        // The handler captures its own copy of the destination, so later changes to _Links do not
        // alter taps already bound.
        const std::string to = link._To;
        onTap(link._Item, [this, to] { follow(to); });
    }
    Init();
}

void GUIItemsManagerLinks::follow(const std::string& to) {
    if (to.empty()) return;
    engine::Runtime* runtime = context().runtime;
    if (to == "Quit") {
        if (runtime) runtime->requestQuit();
        return;
    }
    const std::string scenePrefix = "Scene:";
    // A true prefix test, so everything after the first colon is the scene name: "Scene:a:b" loads
    // "a:b", which the back key would not. "Scene:" alone does nothing.
    if (to.rfind(scenePrefix, 0) == 0) {
        if (runtime && to.size() > scenePrefix.size()) runtime->requestSceneLoad(to.substr(scenePrefix.size()));
        return;
    }
    // Needed only from here on; quitting and scene loading work without a slot.
    ScreenManager* slot = _screenManager.get();
    if (!slot) return;
    if (to == "Close")
        slot->closeScreenManager();
    else
        slot->LoadScreen(to);
}

std::string GUIItemsManagerLinks::screenName() const {
    std::string name = object().name();
    const std::string clone = "(Clone)";
    // "Shop(Clone)" has 11 characters and loses the last 7, leaving "Shop". An object named just
    // "(Clone)" keeps its name, so the result is not cut to nothing.
    if (name.size() > clone.size() && name.compare(name.size() - clone.size(), clone.size(), clone) == 0)
        name.resize(name.size() - clone.size());
    return name;
}

void GUIItemsManagerLinks::OnEntryAnimationCompleted() { engine::logLine("screen: " + screenName() + " settled"); }

void GUIItemsManagerLinks::OnExitAnimationCompleted() { engine::logLine("screen: " + screenName() + " left"); }

void GUIItemsManagerLinks::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_Links", _Links);
}

}  // namespace game
