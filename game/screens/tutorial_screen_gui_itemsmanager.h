#pragma once
// "TutorialScreen", the help page in the main slot: how to bat, shown still. Close (or the back key)
// returns to "MainScreen".
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class TutorialScreenGuiItemsmanager : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> TouchImage, InstructionImage;

    void awake() override;
    void start() override;
    void OnBackButton() override;

private:
    void close();
};

}  // namespace game
