#pragma once
// MenuTrayDelegate: sits beside the menu's TrayMenu. When the menu opens it slides the tray down to its place
// (height `fPosToReach` at `fSpeed` units a second), turns the tapped item into the main menu's command
// ("SA", "WI", "India" choose the street; "SAPlay", "WIPlay", "IndiaPlay" and "More" play it) and shows
// whether India has been bought.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class MainScreenGUIItemsManager;
class TrayMenu;

class MenuTrayDelegate : public engine::Component {
public:
    engine::Ref<TrayMenu> _TrayMenu;
    engine::Ref<MainScreenGUIItemsManager> _sMainScreen;
    engine::Ref<engine::SceneObject> _IndianTray;
    std::string _LockedTexture, _UnlockedTexture, _pressedTexture;
    float fPosToReach = 12;
    float fSpeed = 10;

    void start() override;
    void fixedUpdate() override;
    void fields(engine::Fields& f) override;

    void trayMenuCallBack(const std::string& objectSelected);
    void unlockIndia();
};

}  // namespace game
