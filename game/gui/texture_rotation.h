#pragma once
// TextureRotation: a card turning. One axis of the local scale runs to its negative and back again by a fixed
// amount every physics step, so the picture narrows to nothing, mirrors and widens again, for ever.
#include <span>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace game {

enum class ROTATIONTYPE : int { XAXISROT = 0, YAXISROT = 1 };
std::span<const char* const> enumNames(ROTATIONTYPE);

class TextureRotation : public engine::Component {
public:
    engine::Vec2 currentScale{1.f};
    ROTATIONTYPE _ROTATIONTYPE = ROTATIONTYPE::XAXISROT;
    float RotationSpeed = 0.002f;  ///< scale units a physics step
    float targetValue = 0.f;

    void start() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
