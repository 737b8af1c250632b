#pragma once
// The waiting overlay shown while an interstitial is on its way: a full-screen picture and "PLEASE WAIT . . . "
// in front of everything, removed on its own after the hub's ad delay and 0.2 s more. Placed in scenes (the
// "FullScreenAdsPopUp" template).
// The label is centred on the screen, so that it reads as one line whatever the screen shape.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"

namespace game {

class FullScreenAdsPopUp : public engine::Component {
public:
    static constexpr const char* kLabel = "PLEASE WAIT . . . ";

    std::string _LoadingPage = "gui_dim";  ///< full-screen picture
    engine::Color _BgStyle{1, 1, 1, 1};     ///< its tint
    std::string mStrFont = "LeagueSpartan-Bold";
    float mfFontSize = 28.f;                ///< reference pixels (735 x 550)
    engine::Color mTextColor{1, 1, 1, 1};

    /// Seconds from start to removal: the hub's `_AdsDelayTime` + 0.2.
    double Lifetime() const;

    void start() override;
    void lateUpdate() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
