#include "game/platform/loading_overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_ui.h"

namespace game {

ENGINE_COMPONENT(LoadingOverlay);

void LoadingOverlay::fields(engine::Fields& f) {
    f("mBackground", mBackground);
    f("mIndicator", mIndicator);
    f("speed", speed);
    f("mbCoverScreen", mbCoverScreen);
    f("mCoverColor", mCoverColor);
    f("mbShowOnStart", mbShowOnStart);
}

void LoadingOverlay::start() {
    if (mbShowOnStart) Show();
}

void LoadingOverlay::Show() {
    mbShown = true;
    layout();
}

void LoadingOverlay::Hide() { mbShown = false; }

bool LoadingOverlay::hasArt() {
    layout();
    return mBackgroundRect.width > 0 && mBackgroundRect.height > 0 && mIndicatorRect.width > 0 &&
           mIndicatorRect.height > 0;
}

void LoadingOverlay::layout() {
    const engine::Screen& s = context().screen;
    engine::Vec2 bgSize{0.f}, indicatorSize{0.f};
    if (auto* renderer = engine::Renderer::find(context())) {
        bgSize = renderer->textureSize(mBackground);
        indicatorSize = renderer->textureSize(mIndicator);
    }
    const float cx = s.width * 0.5f, cy = s.height * 0.5f;
    // Drawn at the pictures' own size, unless the screen is narrower (a phone held upright): then both shrink
    // alike to fit it with a margin.
    float k = 1.f;
    if (bgSize.x > 0.f && bgSize.y > 0.f)
        k = std::min({1.f, 0.94f * static_cast<float>(s.width) / bgSize.x, 0.94f * static_cast<float>(s.height) / bgSize.y});
    bgSize *= k;
    indicatorSize *= k;
    mBackgroundRect = {cx - bgSize.x * 0.5f, cy - bgSize.y * 0.5f, bgSize.x, bgSize.y};
    pivot = {cx, cy - 20.f * k};
    mIndicatorRect = {pivot.x - indicatorSize.x * 0.5f, pivot.y - indicatorSize.y * 0.5f, indicatorSize.x, indicatorSize.y};
}

void LoadingOverlay::lateUpdate() {
    if (!mbShown) return;
    if (!hasArt()) {  // also follows a resized window
        if (!mbMissingLogged)
            engine::logLine("loading overlay: pictures \"" + mBackground + "\" and \"" + mIndicator +
                            "\" are needed; nothing drawn");
        mbMissingLogged = true;
        return;
    }
    auto& ui = scene().system<engine::ScreenUI>();
    if (mbCoverScreen) ui.drawRect(ui.screenRect(), mCoverColor);
    ui.drawTexture(mBackgroundRect, mBackground);
    // The indicator turns about its own centre, which is the pivot; the angle grows, the turn is clockwise.
    ui.drawTexture(mIndicatorRect, mIndicator, {}, -rotAngle);
    rotAngle = std::fmod(rotAngle + static_cast<float>(time().delta()) * speed, 360.f);
}

}  // namespace game
