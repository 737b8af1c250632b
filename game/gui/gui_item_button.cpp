/*
 * Turns pointer presses and releases into taps on a GUI item and picks the texture that fits its
 * state. Each update first resizes the image, so the hit test uses this frame's rectangle, then
 * handles input. mbMouseClicked carries a press across frames until it is released or cancelled,
 * and mbButtonHover remembers that the pointer was over the button. A tap ends at the item
 * manager, or at _CallBack when there is none, followed by the click sound.
 */
#include "game/gui/gui_item_button.h"

#include "engine/ui/screen_image.h"

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_click_sound.h"
#include "game/gui/gui_items_manager.h"

namespace game {

ENGINE_COMPONENT(GUIItemButton);

void GUIItemButton::setCamera(engine::Camera* pCam) {
    mCamera = pCam;
    mbOwnCamera = pCam != nullptr;
    // After a null camera, handleInput falls back to the main one.
    if (!pCam) return;
    const engine::Screen& s = context().screen;
    mViewRectPosOffset = {pCam->rect().x * s.width, pCam->rect().y * s.height, 0.f};
}

void GUIItemButton::setDisabled(bool pState) {
    mbDisabled = pState;
    showTexture(pState ? _texDisabledState : _texNormalState);
}

void GUIItemButton::start() {
    meGUIItemType = eGUI_ITEM_TYPE::Button;
    if (!mbInitialized) Init();
    // The main camera is taken without setting mbOwnCamera, so hit does not switch to testing
    // inside a camera rectangle.
    if (!mCamera) mCamera = engine::Camera::main(scene());
    // mbDisabled can be loaded through fields without a call to setDisabled, so the texture is
    // brought in line here.
    if (mbDisabled) setDisabled(true);
}

bool GUIItemButton::hit(engine::Vec2 pointer) const {
    // A list seen through its own camera is laid out in that camera's rectangle.
    if (mbOwnCamera && mCamera) return mGuiTexture && mGuiTexture->hitTest(pointer, mCamera->pixelRect());
    return mGuiTexture && mGuiTexture->hitTest(pointer - engine::Vec2{mViewRectPosOffset.x, mViewRectPosOffset.y});
}

void GUIItemButton::update() {
    UpdateSizeWithViewPort();
    handleInput();
}

void GUIItemButton::handleInput() {
    if (!mCamera) {
        mCamera = engine::Camera::main(scene());  // the scene may make its camera after the screen
        if (!mCamera) return;
    }
    if (mbDisabled || !mbRespondsToInput) return;
    // A button its screen has hidden is not there to be tapped (two may share a place, one shown at a time).
    if (const auto* img = object().getComponent<engine::ScreenImage>(); img && !img->isActiveAndEnabled()) {
        mbMouseClicked = false;
        return;
    }
    engine::Input* input = context().input;
    if (!input) return;
    if (!input->enabled()) {
        if (mbMouseClicked) showTexture(_texNormalState);  // input switched off mid-press: the press is cancelled
        mbMouseClicked = false;
        return;
    }
    if (mbOwnCamera) {
        const engine::Screen& s = context().screen;
        mViewRectPosOffset = {mCamera->rect().x * s.width, mCamera->rect().y * s.height, 0.f};
    }
    const engine::Vec2 pointer = input->mousePosition();
    if (input->mouseButtonDown(0) && !mbMouseClicked) {
        if (!mCamera->pixelRect().contains(pointer)) return;
        if (hit(pointer)) {
            mbMouseClicked = true;
            showTexture(_texSelectedState);
        }
    }
    if (input->mouseButtonUp(0) && mbMouseClicked) {
        // The press is cleared even when the release is elsewhere, so dragging off before letting
        // go cancels the tap.
        mbMouseClicked = false;
        if (hit(pointer)) {
            showTexture(_texNormalState);
            // The handler runs before the sound and the hover test, which still use this item, so
            // the item has to outlive the call.
            if (_guiItemsManager)
                _guiItemsManager->OnSelectedEvent(this);
            else if (_CallBack)
                _CallBack();
            playGuiClick(*this);
        }
    }
    const bool over = hit(pointer);
    // The flag limits this to the frame in which the pointer leaves. A held press goes back to the
    // normal texture but stays pending, and moving over the button again shows the pressed one.
    if (mbButtonHover && !over) {
        showTexture(_texNormalState);
        mbButtonHover = false;
    } else if (over) {
        mbButtonHover = true;
        if (mbMouseClicked)
            showTexture(_texSelectedState);
        else if (_HighLiteOnHover)
            showTexture(_texHoverState);
    }
}

void GUIItemButton::fields(engine::Fields& f) {
    GUIItem::fields(f);
    f("_texNormalState", _texNormalState, engine::AssetKind::Texture);
    f("_texSelectedState", _texSelectedState, engine::AssetKind::Texture);
    f("_texHoverState", _texHoverState, engine::AssetKind::Texture);
    f("_texDisabledState", _texDisabledState, engine::AssetKind::Texture);
    f("_HighLiteOnHover", _HighLiteOnHover);
    f("mbDisabled", mbDisabled);
}

}  // namespace game
