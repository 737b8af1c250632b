#pragma once
// Coins flying into the wallet: `miCount` spinning coins (copies of `mPiece`) leave `mvFrom` one after the
// other and fly on curved paths to `mvTo` (both in screen pixels), easing out as they arrive and shrinking into
// the counter. The first arrival plays `mStrArrivalSound`; each arrival can leave `mArrivalEffect` at the
// target. It removes itself once the last coin has landed.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class CoinFlyIn : public engine::Component {
public:
    engine::TemplateRef mPiece;
    engine::TemplateRef mArrivalEffect;  ///< may be empty
    std::string mStrArrivalSound;        ///< may be empty
    int miCount = 8;
    engine::Vec2 mvFrom{0.f}, mvTo{0.f};  ///< screen pixels; mvFrom zero: the object's anchor
    float mfFlightTime = 0.7f;            ///< s, each coin
    float mfStagger = 0.09f;              ///< s between coins
    float mfArc = 110;                    ///< reference pixels the path bends sideways
    float mfSize = 34;                    ///< reference pixels
    float mfEndSize = 0.7f;               ///< at arrival, times the start size
    /// Called once per coin as it lands (for a counter that ticks up with the coins).
    std::function<void(int landed)> onCoinLanded;

    int landed() const { return landed_; }
    double lifeSeconds() const { return std::max(0, miCount - 1) * mfStagger + mfFlightTime + 0.05; }

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    struct Coin {
        engine::Ref<engine::SceneObject> object;
        engine::Vec2 bend{0.f};
        float born = 0;
        bool arrived = false;
    };
    std::vector<Coin> coins_;
    float age_ = 0;
    int landed_ = 0;
};

}  // namespace game
