#pragma once
// The batting input adapter: reads the first touch on a phone, the left mouse button and pointer otherwise.
// On the desktop a touch screen's touches arrive as touch 0 too, so the pointer path covers both.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace game {

class InputHandler : public engine::Component {
public:
    /// True on a phone platform; set when the adapter starts.
    static inline bool isMobile = false;
    /// 1 on a phone platform, 0 otherwise.
    static inline int mytouchCount = 0;

    void start() override;
    void update() override;

    bool isTouchBegan() const;
    bool isTouchMoving() const;
    bool isTouchEnded() const;
    bool isTouchStationary() const;
    /// Pixels from the bottom-left corner, z = 0.
    engine::Vec3 touchPositions() const;
    /// Movement since the last frame, pixels.
    engine::Vec3 deltaXAndDeltaY() const;

private:
    engine::Vec2 lastPointer_{0.f};
    engine::Vec2 pointerDelta_{0.f};
    bool havePointer_ = false;
};

}  // namespace game
