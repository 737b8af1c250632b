#pragma once
// A burst of screen-space pieces (confetti, stars, sparkles) from the object's anchor: each piece is a copy of
// `mPiece` (a template with a ScreenImage, which may animate its own frames) thrown out at a random angle and
// speed, pulled down by gravity, shrinking and fading over its life. The burst removes itself, pieces and
// all, once the last piece has faded.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class ScreenBurst : public engine::Component {
public:
    engine::TemplateRef mPiece;
    int miCount = 20;
    float mfDirection = 90;          ///< degrees, anticlockwise from the right: 90 throws upwards
    float mfSpread = 180;            ///< degrees either side of the direction
    engine::Vec2 mvSpeed{200, 500};  ///< reference pixels a second
    float mfGravity = 700;           ///< reference pixels a second²
    float mfDrag = 1.5f;             ///< fraction of speed lost a second
    engine::Vec2 mvLife{0.6f, 1.2f}; ///< seconds
    engine::Vec2 mvSize{14, 26};     ///< reference pixels
    float mfEndSize = 0.4f;          ///< size at the end of life, times the start size
    float mfStagger = 0;             ///< seconds between pieces
    std::vector<engine::Color> mColors;  ///< tints picked at random; empty: untinted
    engine::Vec2 mvOriginJitter{0.f};     ///< reference pixels the start point varies by

    /// Removal time: the last piece's start plus the longest life.
    double lifeSeconds() const;

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    struct Piece {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 position{0.f}, velocity{0.f};
        float born = 0, life = 1, size = 20;
        engine::Color color{1, 1, 1, 1};
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace game
