#pragma once
// ScreenTour: the look check's guide (--tour DIR). It rides on the autoplay: every screen that settles for the
// first time is photographed as DIR/<screen>-<width>x<height>.png; on the way it opens the pause screen once
// from the HUD and, after a won round, lets the next one be lost so the failure screen and the replay's
// level-loading screen are seen too. The run ends once the last screen of its mode has been photographed (that
// level-loading screen, or in a game against the clock the more-time pop-up). Made by the interface controller when the run asks for a tour.
#include <set>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class GUIItemsManager;

class ScreenTour : public engine::Component {
public:
    float mfSettleTime = 0.5f;  ///< seconds a settled screen is left to finish its motion before its picture

    /// The screens photographed so far, by name.
    const std::set<std::string>& shots() const { return shots_; }

    void update() override;
    void fields(engine::Fields& f) override;

private:
    static std::string screenName(const GUIItemsManager& screen);
    void photograph(const std::string& name);
    void steer(GUIItemsManager& screen, const std::string& name);

    struct Watched {
        engine::Ref<engine::SceneObject> object;
        double since = 0;  // settled since
    };
    std::set<std::string> shots_;
    std::vector<Watched> watched_;
    double settledSince_ = 0, resumeTappedAt_ = -10;
    bool paused_ = false, losing_ = false, done_ = false;
};

}  // namespace game
