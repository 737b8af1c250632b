/*
 * Lets the player move between the three packs of a street and shows either the pack's levels or
 * its locked screen. The start brings the pack states up to date, creates a separate slot for the
 * sub-screens and opens the furthest unlocked tab. Every tab choice runs through selectTab(),
 * which marks the tab, tests the lock and loads the matching sub-screen into that slot. Tabs count
 * from 0, packs within a street from 1, and packs over all streets from 0.
 */
#include "game/screens/level_sel_screen_manager.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(LevelSelScreenManager);

namespace {
const char* const kTabNames[] = {"Pack1Tab", "Pack2Tab", "Pack3Tab"};
}

void LevelSelScreenManager::fields(engine::Fields& f) {
    GUIItemsManager::fields(f);
    f("CountryIndexSubScreens", CountryIndexSubScreens);
    f("SceneIndex", SceneIndex);
}

void LevelSelScreenManager::awake() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Show_Banner_Top_Ads);
}

void LevelSelScreenManager::onEnable() {
    ExternalInterfaceHandler::Instance(*this).SendRequest(eEXTERNAL_REQ_TYPE::Hide_Banner_Ads);
}

void LevelSelScreenManager::start() {
    Init();
    // The order of registration gives the tabs the indexes 0 to 2 that setTabButtonForPackTabs()
    // compares with.
    for (const char* tab : kTabNames) setAsTabButton(tab);
    _sGameManager = matchController();
    sGUIHandler = interfaceController();
    GUIHandler* gui = sGUIHandler.get();
    // Done before the first tab is chosen below, because furthestOpenTab() reads the lock states
    // from the controller's catalogue.
    if (gui) {
        gui->createBGState("open");
        gui->LevelSelectionScreen = &object();
        gui->AssignPrefsValue();
        gui->CheckPrevPackStars();
        gui->checkForPackStatus();
    }
    // Without the template the slot reference stays empty; the tabs can still be marked, but no
    // sub-screen is loaded.
    if (!CountryIndexSubScreens.empty() && context().assets && context().assets->hasTemplate(CountryIndexSubScreens.name))
        InstantiatedSubScreen = &scene().instantiate(CountryIndexSubScreens);
    else
        engine::logLine("LevelSelectionScreen: no sub-screen slot template " + CountryIndexSubScreens.name);
    // The country's value plus one replaces the authored SceneIndex, which stands only when there
    // is no match controller.
    if (GameManager* gm = _sGameManager.get()) SceneIndex = static_cast<int>(gm->_eCOUNTRY) + 1;
    for (int i = 0; i < 3; ++i)
        onTap(kTabNames[i], [this, i] { selectTab(i); });
    onTap("BackButtonFromLevLod", [this] { BackFromLevLoading(); });
    static const char* const kStreetNames[] = {"SOUTH AFRICA", "WEST INDIES", "INDIA"};
    if (SceneIndex >= 1 && SceneIndex <= 3) setScreenText(screenTextNamed(object(), "StreetNameText"), kStreetNames[SceneIndex - 1]);
    // Comes last, since it needs the slot, the controller and the final SceneIndex.
    selectTab(furthestOpenTab());
}

ScreenManager* LevelSelScreenManager::subScreenSlot() const {
    engine::SceneObject* o = InstantiatedSubScreen.get();
    return o ? o->getComponent<ScreenManager>() : nullptr;
}

// Tests the second and third packs only, as tab 0 is the answer when neither is open. On street 2
// these are overall packs 4 and 5; if 5 is open the result is tab 2, even with 4 locked.
int LevelSelScreenManager::furthestOpenTab() const {
    int tab = 0;
    for (int p = 1; p <= 2; ++p)
        if (CheckLockCondition(3 * (SceneIndex - 1) + p)) tab = p;
    return tab;
}

void LevelSelScreenManager::selectTab(int tab) {
    miSelectedTab = tab;
    setTabButtonForPackTabs(tab);
    CheckForCondition(tab + 1);
}

// Changing the street always goes back to its first pack, since the old tab may be locked there.
void LevelSelScreenManager::SetScene1Levels() { SceneIndex = 1; selectTab(0); }
void LevelSelScreenManager::SetScene2Levels() { SceneIndex = 2; selectTab(0); }
void LevelSelScreenManager::SetScene3Levels() { SceneIndex = 3; selectTab(0); }
void LevelSelScreenManager::SetPack1Tab() { selectTab(0); }
void LevelSelScreenManager::SetPack2Tab() { selectTab(1); }
void LevelSelScreenManager::SetPack3Tab() { selectTab(2); }

void LevelSelScreenManager::setTabButtonForPackTabs(int index) {
    for (int i = 0; i < static_cast<int>(mTabButtonArray.size()); ++i) setTabButtonActive(i, i == index);
}

// Returns true when the pack is open. Takes the index over all streets; one outside the catalogue
// counts as locked. Without an interface controller only the first pack of each country counts as
// open.
bool LevelSelScreenManager::CheckLockCondition(int OverAllPackIndex) const {
    GUIHandler* gui = sGUIHandler.get();
    if (!gui) return OverAllPackIndex % kPacksPerCountry == 0;
    const auto& packs = gui->catalogue()._PackDetails;
    if (OverAllPackIndex < 0 || OverAllPackIndex >= static_cast<int>(packs.size())) return false;
    const ePackLockState s = packs[OverAllPackIndex]._PackLockState;
    return s == ePackLockState::Unlocked || s == ePackLockState::Bought;
}

void LevelSelScreenManager::CheckForCondition(int packIndex) {
    // Street 2 with pack 3 gives 3 * 1 + 3 - 1 = 5. The level list is then built from the number
    // within the street, but the locked screen takes this overall index, although both parameters
    // are called packIndex.
    const int overall = 3 * (SceneIndex - 1) + packIndex - 1;
    if (CheckLockCondition(overall)) CreateLevelsForPack(packIndex);
    else CreateLockedScreen(overall);
}

void LevelSelScreenManager::CreateLevelsForPack(int packIndex) {
    if (ScreenManager* main = _screenManager.get()) main->DisableInput();
    // The template name is put together from the two numbers, for example Scene2Pack3SubScreen, so
    // a renamed template would no longer be found.
    if (ScreenManager* sub = subScreenSlot())
        sub->LoadScreen("Scene" + std::to_string(SceneIndex) + "Pack" + std::to_string(packIndex) + "SubScreen");
}

void LevelSelScreenManager::CreateLockedScreen(int packIndex) {
    if (ScreenManager* main = _screenManager.get()) main->DisableInput();
    // Stored before the load, so that the pack is already known when the locked screen comes up.
    if (GUIHandler* gui = sGUIHandler.get()) gui->_LoadedPackForLockingState = packIndex;
    if (ScreenManager* sub = subScreenSlot()) sub->LoadScreen("PackLockedScreen");
}

// The main slot's input was switched off when a sub-screen was loaded, so it is switched on again
// here before that slot takes the next screen.
void LevelSelScreenManager::gotoGamePlay() {
    if (ScreenManager* sub = subScreenSlot()) sub->closeScreenManager();
    if (ScreenManager* main = _screenManager.get()) {
        main->EnableInput();
        main->LoadScreen("LevelLoadedScreen");
    }
}

// Reaches the selection through the reference its start leaves in the interface controller, so a
// sub-screen needs only that controller. If the controller, the selection or its component is
// missing, nothing happens.
void LevelSelScreenManager::backFromSubScreen(GUIHandler* gui) {
    engine::SceneObject* selection = gui ? gui->LevelSelectionScreen.get() : nullptr;
    if (auto* levels = selection ? selection->getComponent<LevelSelScreenManager>() : nullptr) levels->BackFromLevLoading();
}

void LevelSelScreenManager::BackFromLevLoading() {
    if (mbLeaving) return;
    mbLeaving = true;
    // The sub-screens live in a slot created apart from this screen, so that slot is closed
    // explicitly before the menu is loaded. The flag above keeps a second press from repeating
    // both.
    if (ScreenManager* sub = subScreenSlot()) sub->closeScreenManager();
    if (GUIHandler* gui = sGUIHandler.get()) gui->loadMainMenu();
}

}  // namespace game
