#pragma once
// The ears of the scene: sets the master volume of everything heard while it is enabled.
#include "engine/scene/component.h"

namespace engine {

class AudioListener : public Component {
public:
    float volume() const { return volume_; }
    /// 0..1, applied at once when enabled.
    void setVolume(float v);

    void fields(Fields& f) override;
    void onEnable() override;

private:
    float volume_ = 1.f;
};

}  // namespace engine
