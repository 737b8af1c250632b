#pragma once
// The time mode's country list: a scrolling list of the three streets, each showing the time the player
// will have. A tap on a street ("SouthAfricaButton", "WestIndiesButton", "IndiaButton") chooses it; any tap
// closes the list and the time game's HUD comes up.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/scroll_and_paging.h"

namespace game {

class GameManager;

class TimeModeScrollScreenManager : public ScrollAndPaging {
public:
    float TimeAvailable = 0.f;
    /// Objects whose screen texts show the time; default: every child named "TimeText<n>".
    std::vector<engine::Ref<engine::SceneObject>> TimeTexts;
    engine::Ref<GameManager> _sGameManager;

    void closeThisScreen();

    void start() override;
    void OnSelectedEvent(GUIItem* item) override;
    void fields(engine::Fields& f) override;

private:
    bool mbClosing = false;
};

}  // namespace game
