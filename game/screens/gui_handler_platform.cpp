// The interface controller's doors to the platform screens: the listening opt-out pop-up of the main menu and
// the diagnostics screen of development builds.
#include <cstdlib>
#include <cstring>

#include "game/gui/screen_manager.h"
#include "game/platform/diagnostics_screen.h"
#include "game/platform/opt_out_manager.h"
#include "game/screens/gui_handler.h"

namespace game {

void GUIHandler::openOptOutPopUp(std::function<void()> onClosed) { OptOutManager::Open(scene(), std::move(onClosed)); }

void GUIHandler::openDiagnostics() {
    ScreenManager* main = _MainScreenManager.get();
    if (main) main->DisableInput();
    engine::Ref<ScreenManager> slot = main;
    if (!Test::Open(scene(), [slot] {
            if (ScreenManager* s = slot.get()) s->EnableInput();
        }) &&
        main)
        main->EnableInput();
}

bool GUIHandler::isDevelopmentBuild() {
#ifdef STREET_DEVELOPMENT_BUILD
    return true;
#else
    const char* flag = std::getenv("STREET_DEVELOPMENT");
    return flag && std::strcmp(flag, "1") == 0;
#endif
}

}  // namespace game
