/*
 * Covers the screen with a picture and a waiting text for a limited time, then destroys its own
 * object. The removal is scheduled once at start from the hub's delay, and the drawing is repeated
 * in lateUpdate until then. Nothing here waits for the ad itself: the overlay goes by time alone.
 */
#include "game/platform/full_screen_ads_popup.h"

#include <algorithm>

#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"
#include "game/platform/external_interface_handler.h"

namespace game {

ENGINE_COMPONENT(FullScreenAdsPopUp);

void FullScreenAdsPopUp::fields(engine::Fields& f) {
    f("_LoadingPage", _LoadingPage, engine::AssetKind::Texture);
    f("_BgStyle", _BgStyle);
    f("mStrFont", mStrFont, engine::AssetKind::Font);
    f("mfFontSize", mfFontSize);
    f("mTextColor", mTextColor);
}

double FullScreenAdsPopUp::Lifetime() const {
    const ExternalInterfaceHandler* hub = ExternalInterfaceHandler::current();
    // Without a hub the delay counts as 1 s, giving 1.2 s in all; a negative delay is raised to 0,
    // so the overlay still lasts 0.2 s.
    return std::max(0.0, static_cast<double>(hub ? hub->_AdsDelayTime : 1.0f)) + 0.2;
}

void FullScreenAdsPopUp::start() {
    // The lifetime is read once here, so a later change of the hub's delay does not move a removal
    // already scheduled.
    invoke(Lifetime(), [this] { scene().destroy(object()); });
}

void FullScreenAdsPopUp::lateUpdate() {
    auto& ui = scene().system<engine::ScreenUI>();
    const engine::Rect screen = ui.screenRect();
    ui.drawTexture(screen, _LoadingPage, _BgStyle);
    // The label sits in a box a tenth of the screen wide and high at its centre (the text runs over it).
    const float scale = std::min(screen.width / 735.f, screen.height / 550.f);
    engine::TextStyle style;
    style.font = mStrFont;
    // The smaller of the two screen ratios sets the size: at 1470 x 1100 the scale is 2 and the 28
    // pixel font becomes 56.
    style.pixelSize = mfFontSize * scale;
    style.color = mTextColor;
    style.anchor = engine::TextAnchor::MiddleCenter;
    ui.drawLabel({screen.width * 0.45f, screen.height * 0.45f, screen.width * 0.1f, screen.height * 0.1f}, kLabel, style);
}

}  // namespace game
