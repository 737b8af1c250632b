/*
 * Turns a scroll fraction into a knob position. start() fits the authored track to the screen's
 * shape, stores the vector from start to end and creates the knob under this object;
 * OnScrollPercentage() then places the knob along that vector. The fitted positions overwrite the
 * authored ones, so the vector has to be taken after the fitting.
 */
#include "game/gui/scroll_delegate.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/gui/layout_math.h"

namespace game {

ENGINE_COMPONENT(ScrollDelegate);

void ScrollDelegate::fields(engine::Fields& f) {
    f("_IndicatorTemplate", _IndicatorTemplate);
    f("_StartPosition", _StartPosition);
    f("_EndPosition", _EndPosition);
    f("_alignCenterAccordingToScreen", _alignCenterAccordingToScreen);
    f("_adjustSizeAccordingToScreen", _adjustSizeAccordingToScreen);
}

void ScrollDelegate::start() {
    const engine::Screen& s = context().screen;
    // A screen height of zero falls back to the default ratio instead of dividing by zero.
    mfCurrentResolution = s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : mfDefaultResolution;
    const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
    mfResMultiplier = fit.x;
    if (_alignCenterAccordingToScreen) {
        _StartPosition.x = alignedX(_StartPosition.x, mfResMultiplier);
        _EndPosition.x = alignedX(_EndPosition.x, mfResMultiplier);
        _StartPosition.y = alignedY(_StartPosition.y, fit.y);
        _EndPosition.y = alignedY(_EndPosition.y, fit.y);
    }
    if (_adjustSizeAccordingToScreen) {
        engine::Vec3 scale = transform().localScale();
        scale.x *= mfResMultiplier;
        transform().setLocalScale(scale);
    }
    mDirectionVector = _EndPosition - _StartPosition;
    // Without a usable template mIndicator stays empty, and later scroll calls have no effect.
    if (_IndicatorTemplate.empty() || !context().assets || !context().assets->hasTemplate(_IndicatorTemplate.name)) return;
    engine::SceneObject& knob = scene().instantiate(_IndicatorTemplate, &object());
    knob.transform().setPosition(_StartPosition);
    mIndicator = &knob;
}

void ScrollDelegate::OnScrollPercentage(float Percentage) {
    // On a track from x 0.2 to 0.6, a fraction of 0.25 gives 0.3, and 1.4 is clamped to the end at
    // 0.6.
    const float p = std::clamp(Percentage, 0.f, 1.f);
    if (engine::SceneObject* knob = mIndicator.get()) knob->transform().setPosition(_StartPosition + mDirectionVector * p);
}

void ScrollDelegate::onDestroy() {
    if (engine::SceneObject* knob = mIndicator.get())
        if (!knob->destroyRequested()) scene().destroy(*knob);
}

}  // namespace game
