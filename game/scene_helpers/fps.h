#pragma once
// A frame-rate meter: counts drawn frames and, every `updateInterval` seconds of real time, turns the count
// into frames a second. It asks for 50 frames a second when it starts.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class FPS : public engine::Component {
public:
    float updateInterval = 0.5f;  ///< s of real time between readings
    double lastInterval = 0;
    int frames = 0;
    float fps = 0;

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
