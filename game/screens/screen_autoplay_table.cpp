#include "game/screens/screen_autoplay_table.h"

#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_image.h"
#include "game/screens/gui_handler.h"
#include "game/screens/level_loaded_screen.h"
#include "game/screens/level_loading_screen_manager.h"
#include "game/screens/screen_autoplay.h"
#include "game/screens/text_selection_handler.h"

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

// A pack's list: the first level not won yet (a player plays on through the pack), else its first level. A level
// on another page is brought into view by a swipe across the list.
bool playNextLevelOfList(ScreenAutoplay& a, GUIItemsManager& s) {
    const auto* list = s.object().getComponentInChildren<TextSelectionHandler>();
    int position = 0;
    if (list)
        for (int i = 0; i < static_cast<int>(list->_currentLevelDetails.size()); ++i)
            if (list->_currentLevelDetails[static_cast<std::size_t>(i)].StarAchieved == 0) {
                position = i;
                break;
            }
    const std::string button = "Level" + std::to_string(position + 1) + "Button";
    if (a.tapItem(s, button)) return true;
    engine::SceneObject* item = s.object().find(button);
    const auto* image = item ? item->getComponent<engine::ScreenImage>() : nullptr;
    if (!image || a.tapping()) return false;
    const engine::Rect view = image->shownViewport();
    const float towards = image->pixelRect().center().x > view.x + view.width ? -1.f : 1.f;
    const engine::Vec2 mid = view.center();
    return a.swipe(mid, mid + engine::Vec2{towards * view.width * 0.5f, 0.f});
}

// The level selection's first tab, behind the screen in front (a locked pack's offer).
bool backToFirstPack(ScreenAutoplay& a, GUIItemsManager&) {
    engine::SceneObject* selection = a.scene().find("LevelSelectionScreen(Clone)");
    auto* screen = selection ? selection->getComponent<GUIItemsManager>() : nullptr;
    return screen && a.tapItem(*screen, "Pack1Tab");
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
    for (const char* notice : {"LoadingScreen", "ObjectivePopupScreen", "PowerUpTypeScreen", "RoundFinishedPopup",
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
    // The level selection: a pack's list (or a locked pack's offer) stands in front of its tabs.
    {
        AutoplayRow& r = t["LevelSelectionScreen"];
        r.forward = {"Pack1Tab", "Pack2Tab", "Pack3Tab"};
        r.leave = {"BackButtonFromLevLod"};
        // While a pack's list is up (settling after a swipe, say) the choice is made on the list.
        r.ready = [](GUIItemsManager&) {
            const GUIHandler* gui = GUIHandler::instance.get();
            return !gui || !gui->PackSelectionScreen;
        };
    }
    for (int country = 1; country <= 3; ++country)
        for (int pack = 1; pack <= 3; ++pack) {
            AutoplayRow& r = t["Scene" + std::to_string(country) + "Pack" + std::to_string(pack) + "SubScreen"];
            for (int n = 1; n <= TextSelectionHandler::kLevelsPerList; ++n)
                r.forward.push_back("Level" + std::to_string(n) + "Button");
            r.decide = playNextLevelOfList;
        }
    {
        AutoplayRow& r = t["PackLockedScreen"];
        r.forward = {"UnlockButton"};
        // Stars open packs: the autoplay plays the open one rather than spend its coins.
        r.decide = [](ScreenAutoplay& a, GUIItemsManager& s) { return backToFirstPack(a, s) || a.tapItem(s, "UnlockButton"); };
    }
    {
        AutoplayRow& r = t["LevelLoadingScreen"] = loadingRow("PlayButton");
        r.leave = {"BackButton"};
        r.decide = [](ScreenAutoplay& a, GUIItemsManager& s) {
            const auto* loading = dynamic_cast<LevelLoadingScreenManager*>(&s);
            return ((!loading || !loading->refused()) && a.tapItem(s, "PlayButton")) || a.tapItem(s, "BackButton");
        };
    }
    t["TimeModeScrollScreen"].forward = {"SouthAfricaButton", "WestIndiesButton", "IndiaButton"};
    {
        // A spin while there are spins, then back to the menu.
        AutoplayRow& r = t["BonusScreen"];
        r.forward = {"SpinButton", "BackButton"};
    }
    // The shop: back to the menu once its lists have been seen. Short of coins, the pop-up is closed again
    // (the screen beneath then goes home, or plays on without the purchase).
    t["ShopScreen"].leave = {"BackButton"};
    // A list's cards are all looked at before one of their X buttons puts the list away.
    for (const char* list : {"Player", "Bat"}) {
        AutoplayRow& r = t[std::string(list) == "Bat" ? "BatsSelectionSubScreen" : "PlayerSelectionSubScreen"];
        for (int n = 1; n <= 32; ++n) r.leave.push_back(list + std::to_string(n) + "Close");
    }
    t["NotEnoughCoinScreen"].forward = {"BackButton"};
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
