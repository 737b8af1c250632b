/*
 * Runs a pop-up with two switch buttons, of which the one that would change the current listening
 * state is shown. A tap sends a request to the hub, and the hub's answer makes the pop-up read the
 * state again, so the display follows the hub and not the tap. The game manager's opt-out flag is
 * raised in start and lowered in Close, which also runs the caller's hook.
 */
#include "game/platform/opt_out_manager.h"

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/platform/pop_up_instance.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(OptOutManager);

OptOutManager* OptOutManager::Open(engine::Scene& scene, std::function<void()> onClosed) {
    OptOutManager* manager = instantiatePopUp<OptOutManager>(scene, kTemplate);
    // When the template does not load, the hook is dropped without being called, so the caller
    // must check for nullptr.
    if (manager) manager->mOnClosed = std::move(onClosed);
    return manager;
}

void OptOutManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("_OptOutOn", _OptOutOn);
    f("_OptOutoff", _OptOutoff);
}

void OptOutManager::awake() {
    onTap("OptOutOn", [this] { AskMic("1"); });
    onTap("OptOutOff", [this] { AskMic("0"); });
    onTap("Cancel", [this] { Close(); });
}

void OptOutManager::start() {
    if (GameManager* gm = GameManager::instance.get()) gm->_isOptOut = true;
    Init();
    invoke(0.3, [this] { mbispopupset = true; });
    ShowSwitch();
}

void OptOutManager::ShowSwitch() {
    const bool micOn = ExternalInterfaceHandler::Instance(*this).IsMicOn();
    // Each switch button has its label beside it, named after it with "Text".
    for (auto [item, shown] : {std::pair{_OptOutoff.get(), micOn}, std::pair{_OptOutOn.get(), !micOn}}) {
        if (!item) continue;
        setItemShown(item, shown);
        // The label is looked for among the button's siblings: a button named "OptOutOn" is shown
        // or hidden together with "OptOutOnText".
        if (engine::SceneObject* root = item->parent())
            for (std::size_t i = 0; i < root->childCount(); ++i)
                if (root->child(i)->name() == item->name() + "Text") setItemShown(root->child(i), shown);
    }
}

void OptOutManager::AskMic(const char* text) {
    // The answer may arrive after the pop-up is closed; the Ref then gives null and the callback
    // does nothing, where a captured this would dangle.
    engine::Ref<OptOutManager> self = this;
    ExternalInterfaceHandler::Instance(*this).SendRequest(
        eEXTERNAL_REQ_TYPE::MicStatus, text, [self](eEXTERNAL_REQ_TYPE, const std::string&, const std::string&) {
            if (OptOutManager* me = self.get()) me->ShowSwitch();
        });
}

void OptOutManager::Close() {
    // A second call, from a repeated tap or from the hook itself, must not run the hook or destroy
    // the object again.
    if (mbClosed) return;
    mbClosed = true;
    if (GameManager* gm = GameManager::instance.get()) gm->_isOptOut = false;
    // The hook is moved out and the member cleared before the call; it runs while the pop-up's
    // object has not yet been destroyed.
    std::function<void()> onClosed = std::move(mOnClosed);
    mOnClosed = nullptr;
    if (onClosed) onClosed();
    scene().destroy(object());
}

}  // namespace game
