/*
 * Compares the store's state with what is on screen each frame and draws a warning banner while a
 * save is failing. The change between shown and hidden is logged once, and the banner's size and
 * place are worked out anew from the current screen, so a resized window needs no extra handling.
 */
#include "game/platform/save_failed_notice.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "engine/ui/screen_ui.h"
#include "game/gui/layout_math.h"

namespace game {

ENGINE_COMPONENT(SaveFailedNotice);

void SaveFailedNotice::fields(engine::Fields& f) {
    f("mStrBanner", mStrBanner);
    f("mStrMessage", mStrMessage);
    f("mfHeight", mfHeight);
    f("mfTop", mfTop);
}

void SaveFailedNotice::lateUpdate() {
    const engine::Store* store = context().store;
    // An error text alone is not enough: with nothing left unsaved the banner goes away. Without a
    // store it stays hidden.
    const bool failing = store && !store->saveError().empty() && store->unsavedCount() > 0;
    if (failing != shown_) {
        shown_ = failing;
        engine::logLine(failing ? "SaveFailedNotice: shown (" + store->saveError() + ")" : "SaveFailedNotice: hidden");
    }
    if (!shown_) return;
    const engine::Screen& s = context().screen;
    const float ratio = fitReference(float(s.width), float(s.height)).ratio;
    // The width follows a 560:72 shape, about 358 for a height of 46, but is capped at 96% of the
    // screen; the height is not reduced with it.
    const float h = mfHeight * ratio, w = std::min(float(s.width) * 0.96f, h * 560.f / 72.f);
    // y is counted from the bottom: on a screen 550 high at ratio 1, 550 * 0.74 - 46 = 361 is the
    // lower edge, which puts the upper edge at 407, 143 below the top.
    const engine::Rect banner{(float(s.width) - w) * 0.5f, float(s.height) * (1.f - mfTop) - h, w, h};
    auto& ui = scene().system<engine::ScreenUI>();
    ui.drawTexture(banner, mStrBanner);
    engine::TextStyle style;
    style.pixelSize = 12.5f * ratio;
    style.wrap = true;
    // The warning sign sits at the banner's left end; the text takes the rest.
    const float inset = h * 1.05f;
    ui.drawLabel({banner.x + inset, banner.y, banner.width - inset - h * 0.3f, banner.height}, mStrMessage, style);
}

}  // namespace game
