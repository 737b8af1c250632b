#pragma once
// A scrolling background: moves the texture of its own material sideways. Continuous mode scrolls at a steady
// `_fspeedFactor` × 0.0005 texture widths a frame, wrapping at 1; following mode ties the scroll to the x of
// the followed object (this object by default).
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class ParallaxBgScr : public engine::Component {
public:
    static constexpr float kSpeedPerFactor = 0.0005f;

    engine::Ref<engine::SceneObject> _goPlayerObjectTransform;  ///< followed object; empty: this one
    float _fspeedFactor = 1.f;
    bool _bContiniousScroll = true;
    float mfdist = 0;
    engine::Vec2 uvPosition{0.f};
    float tSpeed = 0;
    float previousPos = 0;

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
