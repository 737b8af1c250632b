/*
 * Shows the time mode's total time in the list's texts and turns a tap into a country choice on
 * GameManager. start() reads the time once; OnSelectedEvent() stores the country and then calls
 * closeThisScreen(), which closes the slot and loads the game.
 */
#include "game/screens/time_mode_scroll_screen_manager.h"

#include <cstdio>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item.h"
#include "game/gui/screen_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(TimeModeScrollScreenManager);

void TimeModeScrollScreenManager::fields(engine::Fields& f) {
    ScrollAndPaging::fields(f);
    f("TimeTexts", TimeTexts);
}

void TimeModeScrollScreenManager::start() {
    InitScroll();
    _sGameManager = matchController();
    if (GameManager* gm = _sGameManager.get()) TimeAvailable = gm->_TimeModeController.TotalTimeAvailable;
    // Searches only when no texts were authored, and stops at the first gap: with TimeText1,
    // TimeText2 and TimeText4, two are found.
    if (TimeTexts.empty())
        for (int i = 1; engine::SceneObject* t = object().find("TimeText" + std::to_string(i)); ++i) TimeTexts.emplace_back(t);
    char shown[32];
    // %g drops needless zeros: 60 shows as "60" and 90.5 as "90.5".
    std::snprintf(shown, sizeof shown, "%g", static_cast<double>(TimeAvailable));
    for (auto& t : TimeTexts) setScreenText(t.get(), shown);
}

void TimeModeScrollScreenManager::OnSelectedEvent(GUIItem* item) {
    if (!item || !acceptsTaps() || mbClosing) return;
    const std::string& name = item->object().name();
    if (GameManager* gm = _sGameManager.get()) {
        if (name == "WestIndiesButton") gm->_eCOUNTRY = COUNTRY::WI;
        else if (name == "SouthAfricaButton") gm->_eCOUNTRY = COUNTRY::SA;
        else if (name == "IndiaButton") gm->_eCOUNTRY = COUNTRY::IND;
    }
    closeThisScreen();
}

void TimeModeScrollScreenManager::closeThisScreen() {
    // Set first, so that further taps during the close are ignored.
    mbClosing = true;
    if (ScreenManager* slot = _screenManager.get()) slot->closeScreenManager();
    if (GUIHandler* gui = interfaceController()) gui->LoadTimeGamePlay();
}

}  // namespace game
