/*
 * Links the 3D country tray to the main menu in both directions. Taps arrive from the tray by item
 * name and leave as street numbers, while news of an India purchase comes back from the menu and
 * changes the look of the India item. The links are made in start, and the slide runs separately
 * on the fixed step.
 */
#include "game/screens/menu_tray_delegate.h"

#include <algorithm>
#include <cmath>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/scene.h"
#include "engine/storage/store.h"
#include "game/core/game_manager.h"
#include "game/screens/main_screen_gui_items_manager.h"
#include "game/screens/screen_items.h"
#include "game/screens/tray_menu.h"

namespace game {

ENGINE_COMPONENT(MenuTrayDelegate);

void MenuTrayDelegate::fields(engine::Fields& f) {
    f("_IndianTray", _IndianTray);
    f("_LockedTexture", _LockedTexture);
    f("_UnlockedTexture", _UnlockedTexture);
    f("_pressedTexture", _pressedTexture);
    f("fPosToReach", fPosToReach);
    f("fSpeed", fSpeed);
}

void MenuTrayDelegate::start() {
    if (!_TrayMenu) _TrayMenu = object().getComponent<TrayMenu>();
    if (!_sMainScreen)
        if (engine::SceneObject* menu = scene().find("MainScreen(Clone)"))
            _sMainScreen = menu->getComponent<MainScreenGUIItemsManager>();
    if (TrayMenu* tray = _TrayMenu.get())
        tray->CallBack = [this, life = lifeToken()](const std::string& name) {
            if (life && life->alive) trayMenuCallBack(name);
        };
    if (MainScreenGUIItemsManager* menu = _sMainScreen.get()) {
        menu->_TrayMenu = _TrayMenu;
        // The menu's earlier callback is kept and run first. Without it the lock and price beside
        // India would stay on screen after a purchase.
        auto before = menu->onIndiaUnlocked;
        menu->onIndiaUnlocked = [this, before, life = lifeToken()] {
            if (before) before();
            if (life && life->alive) unlockIndia();
        };
    }
    const engine::Store* store = context().store;
    // A purchase from an earlier launch triggers no callback, so the unlocked look is applied
    // here.
    if (store && store->getInt("IndiaStatus") == 1) unlockIndia();
}

void MenuTrayDelegate::fixedUpdate() {
    engine::Transform& t = object().transform();
    engine::Vec3 p = t.position();
    if (p.y == fPosToReach) return;
    const float step = fSpeed * static_cast<float>(time().delta());
    // The step is clamped to the target, so the exact comparison above ends the slide. At speed 10
    // and a 0.02 s step the tray moves 0.2: from 12.1 it would reach 11.9, but the clamp gives 12.
    // It works from below too.
    p.y = p.y > fPosToReach ? std::max(fPosToReach, p.y - step) : std::min(fPosToReach, p.y + step);
    t.setPosition(p);
}

void MenuTrayDelegate::trayMenuCallBack(const std::string& objectSelected) {
    MainScreenGUIItemsManager* menu = _sMainScreen.get();
    if (!menu) return;
    static const char* const kChoose[] = {"SA", "WI", "India"};
    static const char* const kPlay[] = {"SAPlay", "WIPlay", "IndiaPlay", "More"};
    // The position in the table plus one is the street number: "WI" is entry 1 and selects street
    // 2. In the second table "More" becomes 4, which the menu ignores. Unknown names match
    // nothing.
    for (int i = 0; i < 3; ++i)
        if (objectSelected == kChoose[i]) menu->SetSceneIndex(i + 1);
    for (int i = 0; i < 4; ++i)
        if (objectSelected == kPlay[i]) menu->PlaySceneIndex(i + 1);
}

void MenuTrayDelegate::unlockIndia() {
    if (GameManager* gm = matchController(); gm && gm->_CountryStatus.size() > 2)
        gm->_CountryStatus[2].eStadiumStatusType = CountryStatus::eStadiumStatus::unLocked;
    if (engine::SceneObject* india = _IndianTray.get())
        if (auto* look = india->getComponent<engine::MeshRenderer>(); look && !_UnlockedTexture.empty())
            look->material().texture = _UnlockedTexture;
}

}  // namespace game
