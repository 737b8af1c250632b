#pragma once
// The scene's ambient light and fog (one per scene; the first enabled one counts). Ambient light blends
// from the sky colour on upward faces to the ground colour on downward ones.
#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

class RenderSettings : public Component {
public:
    Color ambientSky = Color::fromHex(0xBFE3FF);
    Color ambientGround = Color::fromHex(0x8A7560);
    float ambientIntensity = 0.55f;
    bool fog = false;
    Color fogColor = Color::fromHex(0xBFE3FF);
    float fogStart = 40.f, fogEnd = 150.f;

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine
