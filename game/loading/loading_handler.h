#pragma once
// LoadingHandler: the loading scene's conductor. It hides the banner, fills the progress bar over 3 s,
// then asks the host to initialise its services and opens the scene numbered `PostLevel` (in `mStrScenes`,
// the game's scenes in build order: 0 this loading scene, 1 the game).
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class ProgrssbarScript;

class LoadingHandler : public engine::Component {
public:
    static constexpr float kLoadSeconds = 3.f;

    engine::Ref<engine::SceneObject> SkipButton;  ///< not used
    int PostLevel = 1;
    bool isSupported = false;                     ///< not used
    engine::Ref<ProgrssbarScript> ProgressSlider;  ///< the bar, found on this object or below it
    float timer = 0;
    std::vector<std::string> mStrScenes{"loading", "game"};

    void onEnable() override;
    void update() override;
    void fields(engine::Fields& f) override;

    void OnSkip();
    void RequestPromotedApp() {}
    /// Whether the next scene has been asked for.
    bool done() const { return mbDone; }

private:
    void openNextScene();
    bool mbStarted = false, mbDone = false;
};

}  // namespace game
