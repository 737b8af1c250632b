#pragma once
// The scroll-bar knob of a scrolling list: one copy of the knob template that runs from the start to the end
// position (viewport units) as the list scrolls from 0 to 100 %. Authored for 4:3: on wider screens the track
// is pulled to the centre line and the holder's width follows, on narrower ones to the horizontal centre line. The knob goes when the holder goes.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class ScrollDelegate : public engine::Component {
public:
    engine::TemplateRef _IndicatorTemplate;
    engine::Vec3 _StartPosition{0.f};
    engine::Vec3 _EndPosition{0.f};
    engine::Ref<engine::SceneObject> mIndicator;
    engine::Vec3 mDirectionVector{0.f};
    float mfDefaultResolution = 1.3333334f;
    float mfCurrentResolution = 0.f;
    float mfResMultiplier = 1.f;
    bool _alignCenterAccordingToScreen = true;
    bool _adjustSizeAccordingToScreen = true;

    /// Places the knob at `Percentage` (clamped to 0..1) of its track.
    void OnScrollPercentage(float Percentage);

    void start() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
