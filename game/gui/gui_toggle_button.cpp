/*
 * Steps an index through parallel lists of textures and state names. A press on the toggle and the
 * two step buttons all end in select, which changes texture, object name and stored value and then
 * reports to the items manager. The object's name is what links the parts: the manager finds the
 * tap handler by it, and start restores the saved state by comparing names. The number of
 * textures, not of names, sets the length of the cycle.
 */
#include "game/gui/gui_toggle_button.h"

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/gui/gui_click_sound.h"
#include "game/gui/gui_item_button.h"
#include "game/gui/gui_items_manager.h"

namespace game {

ENGINE_COMPONENT(GUIToggleButton);

namespace {
GUIItemButton* stepButton(const engine::Ref<engine::SceneObject>& o) {
    return o ? o->getComponent<GUIItemButton>() : nullptr;
}
}  // namespace

void GUIToggleButton::start() {
    if (!mbInitialized) Init();
    mstrObjectName = object().name();
    // Without configured textures the toggle becomes a single state made of its own picture and
    // name. Otherwise the object takes the first state name, which a stored choice may replace
    // below.
    if (_TextureForState.empty() && mGuiTexture) {
        _TextureForState = {mGuiTexture->texture()};
        _StateNames = {object().name()};
    } else if (!_StateNames.empty()) {
        mstrObjectName = _StateNames.front();
        object().setName(mstrObjectName);
    }
    if (!_StorageKey.empty() && context().store) {
        const std::string stored = context().store->getString(_StorageKey, "");
        // The saved value is matched by name, so reordering the states keeps the player's choice.
        // If nothing matches, the index stays as it was; if a name occurs twice, the last one is
        // taken.
        for (std::size_t i = 0; i < _StateNames.size(); ++i) {
            if (_StateNames[i] != stored) continue;
            miCurrentSelectionIndex = static_cast<int>(i);
            if (i < _TextureForState.size()) showTexture(_TextureForState[i]);
            mstrObjectName = stored;
            object().setName(stored);  // taps are told under the state's name, the restored one too
        }
    }
    // Takes over the step buttons' _CallBack, replacing whatever was set there before.
    if (auto* next = stepButton(_toggleNextButton)) next->_CallBack = [this] { onNextButton(); };
    if (auto* prev = stepButton(_togglePreviousButton)) prev->_CallBack = [this] { onPreviousButton(); };
    if (!mCamera) mCamera = engine::Camera::main(scene());
    // Must follow the restore, because the ends of the list are judged from the current index.
    checkNextPreviousDisableState();
}

// The report goes out even when the index is unchanged: a toggle with one state steps from 0 to (0
// + 1) % 1 = 0, which writes nothing to the store but still counts as a tap.
void GUIToggleButton::select(int index) {
    if (index != miCurrentSelectionIndex) {
        miCurrentSelectionIndex = index;
        if (index >= 0 && index < static_cast<int>(_TextureForState.size())) showTexture(_TextureForState[index]);
        if (index >= 0 && index < static_cast<int>(_StateNames.size())) mstrObjectName = _StateNames[index];
        // The rename must come before OnSelectedEvent, which looks up the handler by the object's
        // name; the screen is thus told the new state, not the one that was tapped.
        object().setName(mstrObjectName);
        if (!_StorageKey.empty() && context().store) context().store->setString(_StorageKey, mstrObjectName);
        checkNextPreviousDisableState();
    }
    if (_guiItemsManager) _guiItemsManager->OnSelectedEvent(this);
}

void GUIToggleButton::onNextButton() {
    const int n = static_cast<int>(_TextureForState.size());
    // Wraps at the end: with three textures, index 2 goes to 0. The test for n > 0 avoids a
    // division by zero.
    select(n > 0 ? (miCurrentSelectionIndex + 1) % n : miCurrentSelectionIndex + 1);
}

void GUIToggleButton::onPreviousButton() {
    int index = miCurrentSelectionIndex - 1;
    // Stepping back from index 0 lands on the last texture, index 2 of three.
    if (index < 0) index = static_cast<int>(_TextureForState.size()) - 1;
    select(index);
}

void GUIToggleButton::setRespondToInput(bool pResponds) {
    if (auto* next = stepButton(_toggleNextButton)) next->setDisabled(!pResponds);
    if (auto* prev = stepButton(_togglePreviousButton)) prev->setDisabled(!pResponds);
}

void GUIToggleButton::toggleBackToNormalAction() {
    // A negative index becomes a huge unsigned value, so the single upper bound check below
    // rejects it as well.
    const auto i = static_cast<std::size_t>(miCurrentSelectionIndex);
    object().setName(i < _StateNames.size() ? _StateNames[i] : mstrObjectName);
    if (i < _TextureForState.size()) showTexture(_TextureForState[i]);
}

void GUIToggleButton::checkNextPreviousDisableState() {
    if (!_EnableLimitedIndex) return;
    GUIItemButton* next = stepButton(_toggleNextButton);
    GUIItemButton* prev = stepButton(_togglePreviousButton);
    const int n = static_cast<int>(_TextureForState.size());
    // With three textures, next is off at index 2 and previous at index 0; with one texture both
    // are off.
    bool nextOff = n == 1 || miCurrentSelectionIndex >= n - 1;
    bool prevOff = n == 1 || miCurrentSelectionIndex == 0;
    // setDisabled is called only when the wanted state differs from the one recorded by the last
    // check.
    if (next && nextOff != mbNextDisabled) next->setDisabled(nextOff);
    if (prev && prevOff != mbPreviousDisabled) prev->setDisabled(prevOff);
    if (next) mbNextDisabled = nextOff;
    if (prev) mbPreviousDisabled = prevOff;
}

void GUIToggleButton::update() {
    if (!_RespondsToClick) return;
    engine::Input* input = context().input;
    if (!input) return;
    const engine::Vec2 pointer = input->mousePosition();
    // The view offset is taken off the pointer before the hit test. miTouchActive then blocks
    // another step until the mouse button is released, wherever the pointer is by then.
    if (input->mouseButtonDown(0) && !miTouchActive && mGuiTexture &&
        mGuiTexture->hitTest(pointer - engine::Vec2{mViewRectPosOffset.x, mViewRectPosOffset.y})) {
        miTouchActive = true;
        // Wraps from the last state to the first even with _EnableLimitedIndex set, as that limit
        // only disables the step buttons.
        onNextButton();
        playGuiClick(*this);
    }
    if (input->mouseButtonUp(0)) miTouchActive = false;
}

void GUIToggleButton::fields(engine::Fields& f) {
    GUIItem::fields(f);
    f("_TextureForState", _TextureForState);
    f("_StateNames", _StateNames);
    f("_RespondsToClick", _RespondsToClick);
    f("_EnableLimitedIndex", _EnableLimitedIndex);
    f("_toggleNextButton", _toggleNextButton);
    f("_togglePreviousButton", _togglePreviousButton);
    f("_StorageKey", _StorageKey);
}

}  // namespace game
