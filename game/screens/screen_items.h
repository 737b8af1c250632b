#pragma once
// Small helpers the game's screens share: finding an item's text by name, writing numbers and texts, hiding
// an item for the whole life of a screen, showing or hiding an item that has already entered, and reaching
// the match controller and the interface controller.
#include <string>

#include "engine/scene/scene_object.h"
#include "engine/ui/screen_text.h"

namespace game {

class GUIItemsManager;
class GameManager;
class GUIHandler;

/// The screen text of the child (searched through the whole screen) named `name`, or nullptr.
engine::ScreenText* screenTextNamed(const engine::SceneObject& screen, const std::string& name);
/// The screen text on `obj` itself, or nullptr for a missing object.
engine::ScreenText* screenTextOf(engine::SceneObject* obj);
/// Writes `text` when `target` exists.
void setScreenText(engine::ScreenText* target, const std::string& text);
void setScreenText(engine::SceneObject* obj, const std::string& text);

/// Takes an item out of the screen before it has entered: it neither shows nor takes part in the entry or
/// exit. Call right after Init(). Nothing when no item has that name.
void hideItem(GUIItemsManager& screen, const std::string& itemName);
/// Shows or hides an item that has entered (its image and text), keeping it in the screen's animations.
void setItemShown(engine::SceneObject* item, bool shown);
/// Whether an item is drawn now (its image or its text is enabled and the object active).
bool itemShown(const engine::SceneObject* item);

/// The live match controller and interface controller, or nullptr.
GameManager* matchController();
GUIHandler* interfaceController();

}  // namespace game
