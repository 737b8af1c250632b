/*
 * Turns a tap on a list position into a chosen level and starts the level-loading screen for it.
 * The position is translated by the TextSelectionHandler on the same object, then level, pack,
 * scene index and game mode are written to the controllers before the screen changes. Dragging
 * waits for a flag set when the entry animation completes.
 */
#include "game/screens/pack_selection_screen_manager.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/gui/screen_manager.h"
#include "game/screens/gui_handler.h"
#include "game/screens/level_sel_screen_manager.h"
#include "game/screens/screen_items.h"
#include "game/screens/text_selection_handler.h"

namespace game {

ENGINE_COMPONENT(PackSelectionScreenManager);

void PackSelectionScreenManager::fields(engine::Fields& f) {
    ScrollAndPaging::fields(f);
    f("LevelLoadingSubScreenManager", LevelLoadingSubScreenManager);
}

void PackSelectionScreenManager::start() {
    InitScroll();
    _sGUIHandler = interfaceController();
    if (GUIHandler* gui = _sGUIHandler.get()) {
        // Registers this list with the interface controller and takes over its reference to the
        // level selection.
        gui->PackSelectionScreen = &object();
        LevelSelectionScreenObject = gui->LevelSelectionScreen;
    }
    for (int i = 0; i < TextSelectionHandler::kLevelsPerList; ++i) {
        const std::string n = std::to_string(i + 1);
        // Button and icon of a level share one handler. Names count from 1 and positions from 0,
        // so "Level1Button" passes 0.
        onTap("Level" + n + "Button", [this, i] { createLevelLoadingScreen(i); });
        onTap("Level" + n + "Icon", [this, i] { createLevelLoadingScreen(i); });
    }
}

// No drag and no back key until the list has come in.
void PackSelectionScreenManager::update() {
    if (mbEntered) ScrollAndPaging::update();
}

void PackSelectionScreenManager::OnEntryAnimationCompleted() {
    mbEntered = true;
    if (GUIHandler* gui = _sGUIHandler.get()) gui->EnableInput();
}

void PackSelectionScreenManager::OnBackButton() { LevelSelScreenManager::backFromSubScreen(_sGUIHandler.get()); }

void PackSelectionScreenManager::createLevelLoadingScreen(int LevelIndex) {
    GUIHandler* gui = _sGUIHandler.get();
    const auto* texts = getComponent<TextSelectionHandler>();
    // 0 stands for no level, whether because the text handler is absent or because the position
    // holds none; nothing is changed then.
    const int level = texts ? texts->levelAt(LevelIndex) : 0;
    if (!gui || level < 1) return;
    gui->LevelIndexStatus(level);
    gui->miCurrentPack = packPositionOfLevel(level);
    // Scene indexes lie one above the country values: country 0 gives scene index 1.
    gui->setSceneIndex(static_cast<int>(countryOfLevel(level)) + 1);
    if (GameManager* gm = gui->gameManager()) gm->_GAMEMODE = GAMEMODE::LEVELBASED;
    gui->createLevelLoadingScreen();
    // Checked after the selection has made way, so on failure the selection is enabled again;
    // otherwise the player would be left without a screen to act on.
    if (LevelLoadingSubScreenManager.empty() || !context().assets ||
        !context().assets->hasTemplate(LevelLoadingSubScreenManager.name)) {
        engine::logLine("level list: no level-loading slot template " + LevelLoadingSubScreenManager.name);
        gui->EnableLevelSelectionScreen();
        return;
    }
    scene().instantiate(LevelLoadingSubScreenManager);
}

}  // namespace game
