/*
 * Copies a run of level records out of the GUIHandler and writes each one's objective and stars
 * into this object's named children. start() finds the handler and stores the copies; fillTexts()
 * and levelAt() work from what it stored, so before start() they have nothing to show.
 */
#include "game/screens/text_selection_handler.h"

#include "engine/render/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/core/game_manager.h"
#include "game/gui/gui_item.h"
#include "game/screens/gui_handler.h"
#include "game/screens/screen_items.h"

namespace game {

ENGINE_COMPONENT(TextSelectionHandler);

void TextSelectionHandler::fields(engine::Fields& f) {
    f("startingLevelIndex", startingLevelIndex);
    f("setLevelIndexes", setLevelIndexes);
}

int TextSelectionHandler::levelAt(int position) const {
    // The bound is the number of records found, which is below ten when the catalogue lacks some.
    if (position < 0 || position >= static_cast<int>(_currentLevelDetails.size())) return 0;
    return _currentLevelDetails[position].LevelIndex;
}

void TextSelectionHandler::start() {
    GUIHandler* gui = nullptr;
    if (GameManager* gm = matchController()) gui = gm->getComponent<GUIHandler>();
    // The handler beside the match controller comes first, then the main camera's, then the shared
    // one.
    if (!gui)
        if (engine::Camera* cam = engine::Camera::main(scene())) gui = cam->getComponent<GUIHandler>();
    if (!gui) gui = interfaceController();
    _sGUIHandler = gui;
    _currentLevelDetails.clear();
    if (gui)
        for (int i = 0; i < kLevelsPerList; ++i)
            if (const LevelsDetails* l = gui->levelRecord(startingLevelIndex + i)) _currentLevelDetails.push_back(*l);
    fillTexts();
}

void TextSelectionHandler::fillTexts() {
    GUIHandler* gui = _sGUIHandler.get();
    if (!gui) return;
    for (int i = 0; i < static_cast<int>(_currentLevelDetails.size()); ++i) {
        LevelsDetails& record = _currentLevelDetails[i];
        // Changes this list's copy, not the catalogue's record.
        record.setobjectiveInPackSelection = false;
        const std::string item = "Level" + std::to_string(i + 1);
        setScreenText(screenTextNamed(object(), item + "Objective"), gui->getObjectiveforPackSelection(record.LevelIndex));
        if (engine::SceneObject* stars = object().find(item + "Stars")) {
            const std::string texture = gui->getStarsAchievedTexture(record.LevelIndex);
            // A GUIItem is handed the texture name even when it is empty; a plain image keeps its
            // picture then.
            if (auto* g = stars->getComponent<GUIItem>()) g->showTexture(texture);
            else if (auto* img = stars->getComponent<engine::ScreenImage>(); img && !texture.empty()) img->setTexture(texture);
        }
    }
}

}  // namespace game
