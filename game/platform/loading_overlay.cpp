#include "game/platform/loading_overlay.h"

#include <cmath>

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
}

void LoadingOverlay::Show() {
    mbShown = true;
    layout();
}

void LoadingOverlay::Hide() { mbShown = false; }

void LoadingOverlay::layout() {
    const engine::Screen& s = context().screen;
    engine::Vec2 bgSize{0.f}, indicatorSize{0.f};
    if (auto* renderer = engine::Renderer::find(context())) {
        bgSize = renderer->textureSize(mBackground);
        indicatorSize = renderer->textureSize(mIndicator);
    }
    const float cx = s.width * 0.5f, cy = s.height * 0.5f;
    mBackgroundRect = {cx - bgSize.x * 0.5f, cy - bgSize.y * 0.5f, bgSize.x, bgSize.y};
    pivot = {cx, cy - 20.f};
    mIndicatorRect = {pivot.x - indicatorSize.x * 0.5f, pivot.y - indicatorSize.y * 0.5f, indicatorSize.x, indicatorSize.y};
}

void LoadingOverlay::lateUpdate() {
    if (!mbShown) return;
    layout();  // the window may have been resized
    auto& ui = scene().system<engine::ScreenUI>();
    const engine::Screen& s = context().screen;
    if (mBackgroundRect.width > 0 && mBackgroundRect.height > 0)
        ui.drawTexture(mBackgroundRect, mBackground);
    else
        ui.drawRect({0, 0, static_cast<float>(s.width), static_cast<float>(s.height)}, {0, 0, 0, 0.6f});
    // Screen drawing has no turned quads, so the spinner is a ring of dots whose bright head turns with rotAngle
    // (over the indicator picture when there is one).
    if (mIndicatorRect.width > 0 && mIndicatorRect.height > 0) ui.drawTexture(mIndicatorRect, mIndicator);
    const int dots = 8;
    const float radius = 22.f, dot = 7.f;
    for (int i = 0; i < dots; ++i) {
        const float a = glm::radians(-rotAngle - 360.f * i / dots);
        const float alpha = 1.f - static_cast<float>(i) / dots;
        ui.drawRect({pivot.x + radius * std::cos(a) - dot * 0.5f, pivot.y + radius * std::sin(a) - dot * 0.5f, dot, dot},
                    {1, 1, 1, alpha});
    }
    rotAngle = std::fmod(rotAngle + static_cast<float>(time().unscaledDelta()) * speed, 360.f);
}

}  // namespace game
