#pragma once
// A light: directional (the sun; shines along the object's forward) or point (falls off to nothing at
// `range`). One directional light may cast the scene's shadow.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace engine {

enum class LightType { Directional, Point };
std::span<const char* const> enumNames(LightType);

class Light : public Component {
public:
    LightType type() const { return type_; }
    void setType(LightType t) { type_ = t; }
    const Color& color() const { return color_; }
    void setColor(const Color& c) { color_ = c; }
    float intensity() const { return intensity_; }
    void setIntensity(float i) { intensity_ = i; }
    /// Metres (point lights).
    float range() const { return range_; }
    void setRange(float r) { range_ = r; }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }
    /// 0: shadows invisible, 1: fully dark.
    float shadowStrength() const { return shadowStrength_; }
    void setShadowStrength(float s) { shadowStrength_ = s; }
    /// Shadows are drawn up to this distance from the camera.
    float shadowDistance() const { return shadowDistance_; }
    void setShadowDistance(float d) { shadowDistance_ = d; }

    void fields(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

private:
    LightType type_ = LightType::Directional;
    Color color_ = Color::fromHex(0xFFF4E0);
    float intensity_ = 1.f, range_ = 10.f;
    bool castShadows_ = false;
    float shadowStrength_ = 0.55f, shadowDistance_ = 60.f;
};

}  // namespace engine
