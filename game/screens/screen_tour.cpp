#include "game/screens/screen_tour.h"

#include <algorithm>
#include <filesystem>

#include "engine/app/log.h"
#include "engine/app/run_report.h"
#include "engine/app/runtime.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/gui/gui_items_manager.h"
#include "game/play/autoplay_batter.h"
#include "game/screens/screen_autoplay.h"

namespace game {

ENGINE_COMPONENT(ScreenTour);

void ScreenTour::fields(engine::Fields& f) { f("mfSettleTime", mfSettleTime); }

std::string ScreenTour::screenName(const GUIItemsManager& screen) {
    const engine::SceneObject& o = screen.object();
    if (!o.templateName().empty()) return o.templateName();
    std::string name = o.name();
    if (const auto at = name.find("(Clone)"); at != std::string::npos) name.erase(at);
    return name;
}

void ScreenTour::photograph(const std::string& name) {
    const engine::Screen& s = context().screen;
    const auto file = std::filesystem::path(context().options.tourDir) /
                      (name + "-" + std::to_string(s.width) + "x" + std::to_string(s.height) + ".png");
    shots_.insert(name);
    engine::logLine("tour: " + name + " -> " + file.string());
    if (context().report) context().report->append("tour", name);
    if (auto* renderer = engine::Renderer::find(context())) renderer->requestScreenshot(file);
}

void ScreenTour::steer(GUIItemsManager& screen, const std::string& name) {
    auto* autoplay = object().getComponent<ScreenAutoplay>();
    if (!autoplay || autoplay->tapping()) return;
    // Once: the pause screen from the HUD, and back to play from it.
    if (name == "TimeAttackHUDScreen" && !paused_) paused_ = autoplay->tapItem(screen, "PauseButton");
    else if (name == "PauseScreen" && time().time() - resumeTappedAt_ > 1.5 && autoplay->tapItem(screen, "ResumeButton"))
        resumeTappedAt_ = time().time();
    // After a won round the batsman stops playing, so the next round shows the failure screen.
    if (name == "LevelCompletedScreenSucess") losing_ = true;
    const bool last = name == "LevelLoadingScreenFromReplay" || name == "GetMoreTimePopup";
    if (last && !done_) {
        done_ = true;
        // The picture is taken with the next frame drawn; the run ends a moment after.
        invoke(0.2, [this] {
            if (engine::Runtime* rt = context().runtime) rt->requestQuit();
        });
    }
}

void ScreenTour::update() {
    if (context().options.tourDir.empty()) return;
    // Each match brings its own batsman: the one of a round that is to be lost is kept from playing.
    if (losing_)
        for (AutoplayBatter* batter : scene().findComponents<AutoplayBatter>())
            if (batter->enabled()) batter->setEnabled(false);
    // Every screen that has stood settled for a moment in front is photographed once (pop-ups with what is
    // behind them) and steered; a screen that leaves starts its wait afresh when it comes back.
    const double now = time().time();
    const std::vector<GUIItemsManager*> screens = scene().findComponents<GUIItemsManager>();
    // No picture while any screen is still coming in or going out: it would catch the change half done.
    bool moving = false;
    for (const GUIItemsManager* m : screens)
        moving = moving || m->State() == eGUI_ITEMS_MANAGER_STATE::Enter || m->State() == eGUI_ITEMS_MANAGER_STATE::Exiting;
    std::vector<Watched> still;
    std::vector<GUIItemsManager*> settled;
    double newest = -1;  // the front screen is the one settled last (a pop-up over its screen)
    for (GUIItemsManager* m : screens) {
        if (m->State() != eGUI_ITEMS_MANAGER_STATE::Settled) continue;
        double since = now;
        for (const Watched& w : watched_)
            if (w.object.get() == &m->object()) since = w.since;
        still.push_back({&m->object(), since});
        settled.push_back(m);
        newest = std::max(newest, since);
    }
    for (std::size_t i = 0; i < settled.size(); ++i) {
        if (now - still[i].since < mfSettleTime) continue;
        const std::string name = screenName(*settled[i]);
        if (!moving && still[i].since == newest && !shots_.count(name)) photograph(name);
        steer(*settled[i], name);
    }
    watched_ = std::move(still);
}

}  // namespace game
