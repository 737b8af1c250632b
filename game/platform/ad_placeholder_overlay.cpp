/*
 * Shows a modal card, blocks the game's input while it is up and calls back when it goes. Open()
 * takes the input lock, update() decides each frame whether to close or draw, and every way out
 * runs through Close(), which frees the lock before the callback runs.
 */
#include "game/platform/ad_placeholder_overlay.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"
#include "game/gui/gui_input_lock.h"

namespace game {

ENGINE_COMPONENT(AdPlaceholderOverlay);

bool AdPlaceholderOverlay::closesByItself() const { return context().options.headless || context().options.autoplay; }

void AdPlaceholderOverlay::Open(std::string kindTitle, std::function<void()> onClosed) {
    Close();
    mbOpen = true;
    mbClosing = false;
    mfShownFor = 0;
    // Kept so that update() ignores touches that begin in this same frame: the tap that opened the
    // card cannot also close it.
    mOpenedFrame = time().frameCount();
    mTitle = std::move(kindTitle);
    mOnClosed = std::move(onClosed);
    lockInput(true);
}

void AdPlaceholderOverlay::Close() {
    if (!mbOpen) return;
    mbOpen = false;
    mbClosing = false;
    lockInput(false);
    // mbOpen is already false and the member is emptied before the call, so the callback may open
    // another card without losing that card's own callback.
    if (auto done = std::move(mOnClosed)) {
        mOnClosed = nullptr;
        done();
    }
}

void AdPlaceholderOverlay::lockInput(bool on) {
    if (on)
        scene().system<GuiInputLock>().hold(this);
    else if (auto* lock = scene().findSystem<GuiInputLock>())
        lock->release(this);
}

void AdPlaceholderOverlay::onDisable() {
    // Leaving the scene (or being switched off) closes the card so input is not left locked.
    Close();
}

void AdPlaceholderOverlay::update() {
    if (!mbOpen) return;
    mfShownFor += time().unscaledDelta();
    if (closesByItself()) {
        if (mfShownFor >= kAutoCloseSeconds) {
            Close();
            return;
        }
    } else if (const engine::Input* input = context().input) {
        // Input is locked while the card is up, so the touches are read as they are.
        if (!mbClosing && time().frameCount() > mOpenedFrame)
            for (int i = 0; i < input->touchCount(); ++i)
                if (input->touch(i).phase == engine::TouchPhase::Began) mbClosing = true;
        // Every finger must be up, not only the one that tapped.
        if (mbClosing && input->touchCount() == 0) {
            Close();
            return;
        }
    }
    draw();
}

void AdPlaceholderOverlay::draw() {
    auto& ui = scene().system<engine::ScreenUI>();
    const engine::Rect screen = ui.screenRect();
    ui.drawRect(screen, {0.05f, 0.05f, 0.08f, 0.92f});
    const float w = std::min(screen.width * 0.8f, 720.f), h = std::min(screen.height * 0.5f, 300.f);
    // On a 1000 by 500 screen the card is 720 by 250, placed at (140, 125).
    const engine::Rect card{(screen.width - w) * 0.5f, (screen.height - h) * 0.5f, w, h};
    ui.drawRect(card, {0.93f, 0.93f, 0.90f, 1.f});
    engine::TextStyle title;
    title.pixelSize = 34.f;
    title.color = {0.12f, 0.12f, 0.15f, 1.f};
    ui.drawLabel({card.x, card.y + h * 0.55f, w, h * 0.35f}, mTitle, title);
    engine::TextStyle label = title;
    label.pixelSize = 24.f;
    label.wrap = true;
    ui.drawLabel({card.x + 20.f, card.y + h * 0.15f, w - 40.f, h * 0.35f}, kLabel, label);
}

}  // namespace game
