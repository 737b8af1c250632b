#include "game/screens/screen_autoplay_table.h"

#include "game/screens/level_loaded_screen.h"
#include "game/screens/level_loading_screen_manager.h"
#include "game/screens/screen_autoplay.h"

namespace game {

namespace {
AutoplayRow loadingRow(const char* go) {
    AutoplayRow row;
    row.forward = {go};
    row.leave = {"HomeButton"};
    // Short of coins the level cannot be paid: home instead.
    row.decide = [go = std::string(go)](ScreenAutoplay& a, GUIItemsManager& s) {
        const auto* loading = dynamic_cast<LevelLoadingScreenManager*>(&s);
        return ((!loading || !loading->refused()) && a.tapItem(s, go)) || a.tapItem(s, "HomeButton");
    };
    return row;
}

std::map<std::string, AutoplayRow> makeTable() {
    std::map<std::string, AutoplayRow> t;
    // The menu: level play first (on the street the tray shows); while there is no level selection, a game
    // against the clock.
    t["MainScreen"].forward = {"PlayButton", "TimeAttackButton"};
    t["TutorialScreen"].forward = {"CloseButton"};
    t["SettingsPage"].forward = {"BackButton"};
    {
        AutoplayRow& r = t["LevelLoadedScreen"];
        r.forward = {"StartButton"};
        r.ready = [](GUIItemsManager& s) {
            const auto* loaded = dynamic_cast<LevelLoadedScreen*>(&s);
            return !loaded || loaded->startShown();
        };
    }
    {
        AutoplayRow& r = t["TimeAttackHUDScreen"];
        r.movesOnItself = true;
        r.decide = [](ScreenAutoplay& a, GUIItemsManager& s) { return a.usePowerUp(s); };
    }
    for (const char* notice : {"ObjectivePopupScreen", "PowerUpTypeScreen", "RoundFinishedPopup",
                               "TimeOverPopupDisplay", "InsructionScreen", "EmptyScreen"})
        t[notice].movesOnItself = true;
    {
        AutoplayRow& r = t["LevelCompletedScreenSucess"];
        r.forward = {"NextButton"};
        r.leave = {"HomeButton"};
        // From the menu the way on is back to it, to choose again; a run started on a level goes on to the next.
        r.decide = [](ScreenAutoplay& a, GUIItemsManager& s) {
            if (a.startedFromMenu()) return a.tapItem(s, "HomeButton") || a.tapItem(s, "NextButton");
            return a.tapItem(s, "NextButton") || a.tapItem(s, "HomeButton");
        };
    }
    t["LevelCompletedScreenFail"].forward = {"ReplayButton"};
    t["LevelCompletedScreenFail"].leave = {"HomeButton"};
    t["LevelLoadingScreenFromNext"] = loadingRow("NextLevel");
    t["LevelLoadingScreenFromReplay"] = loadingRow("ReplayLevel");
    {
        AutoplayRow& r = t["TimeModeGameOverScreen"];
        r.forward = {"RetryButton", "GetMoreTimeButton"};
        r.leave = {"MenuButton"};
        r.decide = [](ScreenAutoplay& a, GUIItemsManager& s) { return a.decideTimeOver(s); };
    }
    {
        AutoplayRow& r = t["GetMoreTimePopup"];
        r.forward = {"firstPackButton"};
    }
    t["PauseScreen"].forward = {"ResumeButton"};
    t["PauseScreen"].leave = {"QuitButton"};
    return t;
}
}  // namespace

const std::map<std::string, AutoplayRow>& autoplayTable() {
    static const std::map<std::string, AutoplayRow> table = makeTable();
    return table;
}

const AutoplayRow* autoplayRow(const std::string& screen) {
    const auto& t = autoplayTable();
    const auto it = t.find(screen);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace game
