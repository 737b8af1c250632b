#pragma once
// The listening opt-out pop-up of the main menu ("OptOutPOpUp"): a switch that shows whether the listening
// service is on and turns it on or off through the request hub, and a cancel button. While it is up the match
// controller's opt-out flag keeps the country tray still; closing it (cancel or the back key) clears the flag
// and hands the main menu its buttons back through the close hook.
#include <functional>

#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace engine {
class Scene;
}

namespace game {

class OptOutManager : public GUIItemsManager {
public:
    static constexpr const char* kTemplate = "OptOutPOpUp";

    bool mbispopupset = false;  ///< set 0.3 s after the pop-up starts
    engine::Ref<engine::SceneObject> _OptOutOn, _OptOutoff;
    /// What the main menu does when the pop-up closes (its EnableButon).
    std::function<void()> mOnClosed;

    /// Shows the pop-up over the current screen; nullptr (logged) when its template does not load.
    static OptOutManager* Open(engine::Scene& scene, std::function<void()> onClosed = {});

    /// Shows the switch from the hub's listening state: on shows the "off" switch, off the "on" one.
    void ShowSwitch();
    /// Cancel and the back key.
    void Close();

    void awake() override;
    void start() override;
    void OnBackButton() override { Close(); }
    void OnEntryAnimationCompleted() override { ShowSwitch(); }
    /// A pop-up of its own, in no slot: it takes taps once settled.
    bool acceptsTaps() const override { return meState == eGUI_ITEMS_MANAGER_STATE::Settled; }
    void fields(engine::Fields& f) override;

private:
    void AskMic(const char* text);
    bool mbClosed = false;
};

}  // namespace game
