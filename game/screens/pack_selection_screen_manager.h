#pragma once
// The ten-level list of one pack ("Scene<street>Pack<pack>SubScreen"), a paged list in the level selection's
// sub-screen slot; TextSelectionHandler on the same object fills its objectives and stars. It neither scrolls
// nor takes the back key until it has come in; then the level selection's tabs come alive again. A tap on a
// level ("Level<n>Button" or "Level<n>Icon", n = 1..10) chooses that level and opens the level-loading
// screen over the hidden selection.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/scroll_and_paging.h"

namespace game {

class GUIHandler;

class PackSelectionScreenManager : public ScrollAndPaging {
public:
    engine::TemplateRef LevelLoadingSubScreenManager{"LevelLoadingSubScreenSlot"};
    engine::Ref<engine::SceneObject> LevelSelectionScreenObject;
    engine::Ref<GUIHandler> _sGUIHandler;

    /// Chooses the level at list position 0..9 and opens the level-loading screen.
    void createLevelLoadingScreen(int LevelIndex);

    void start() override;
    void update() override;
    void OnEntryAnimationCompleted() override;
    void OnBackButton() override;
    void fields(engine::Fields& f) override;

private:
    bool mbEntered = false;
};

}  // namespace game
