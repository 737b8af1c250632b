#pragma once
// A button: four textures (normal, pressed, hover, disabled) and a tap that is a press over the button followed
// by a release over it. The tap goes to the screen's item manager, or to _CallBack when the item has none, and
// plays the click sound. Presses outside the camera's rectangle are not taps.
#include <functional>
#include <string>

#include "engine/render/camera.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_item.h"

namespace game {

/// Call-back of a button without a manager.
using clickCallBack = std::function<void()>;

class GUIItemButton : public GUIItem {
public:
    std::string _texNormalState;
    std::string _texSelectedState;
    std::string _texHoverState;
    std::string _texDisabledState;
    bool _HighLiteOnHover = false;
    bool mbButtonHover = false;
    /// A press on the button is in progress.
    bool mbMouseClicked = false;
    bool mbDisabled = false;
    /// Cleared by the item manager to block all input.
    bool mbRespondsToInput = true;
    clickCallBack _CallBack;
    /// Pixels subtracted from the pointer before the hit test (the lower-left corner of a camera given with
    /// setCamera; 0 for the main camera, since screen images are laid out on the whole screen).
    engine::Vec3 mViewRectPosOffset{0.f};
    engine::Ref<engine::Camera> mCamera;

    /// Hit tests through `pCam` (scroll lists seen through their own camera).
    void setCamera(engine::Camera* pCam);
    /// Disabled buttons show the disabled texture and ignore input.
    void setDisabled(bool pState);
    void setRespondToInput(bool pResponds) { mbRespondsToInput = pResponds; }

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    bool hit(engine::Vec2 pointer) const;
    void handleInput();
    bool mbOwnCamera = false;
};

}  // namespace game
