#pragma once
// A button that cycles through named states, each with its own texture. The object takes the current state's
// name (so the screen sees the toggle under it), the name is stored under an optional store key and restored
// at start, and optional next/previous step buttons are disabled at the ends of the list. A toggle reacts on
// press, a button on release.
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_item.h"

namespace game {

class GUIToggleButton : public GUIItem {
public:
    std::vector<std::string> _TextureForState;
    std::vector<std::string> _StateNames;
    std::string mstrObjectName;
    int miCurrentSelectionIndex = 0;
    bool miTouchActive = false;
    /// A tap on the toggle itself advances the state.
    bool _RespondsToClick = true;
    /// The step buttons are disabled at the ends of the list.
    bool _EnableLimitedIndex = true;
    engine::Ref<engine::SceneObject> _toggleNextButton;
    engine::Ref<engine::SceneObject> _togglePreviousButton;
    /// Store key of the current state name; empty: not stored.
    std::string _StorageKey;
    bool mbNextDisabled = false;
    bool mbPreviousDisabled = false;
    engine::Vec3 mViewRectPosOffset{0.f};
    engine::Ref<engine::Camera> mCamera;

    void onNextButton();
    void onPreviousButton();
    /// Disables (false) or enables (true) both step buttons.
    void setRespondToInput(bool pResponds);
    /// Name and texture back to the current state's.
    void toggleBackToNormalAction();
    void checkNextPreviousDisableState();

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    void select(int index);
};

}  // namespace game
