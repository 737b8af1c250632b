#pragma once
// The base of the short in-play pop-ups that close themselves: once entered they stand for `_fDelayTime`
// seconds, then leave on their own (their exit report no longer goes to the slot) and destroy themselves.
// A pop-up asked for while one is closing itself is loaded into the slot once that one has gone.
#include <functional>
#include <string>

#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

/// Shows an in-play pop-up in `slot` without the screen-change input lock: play (swipes, the HUD's buttons)
/// goes on while a pop-up comes and goes.
void loadPopUpFreely(ScreenManager& slot, const std::string& screenName);

class TimedPopupGUIItemsManager : public GUIItemsManager {
public:
    engine::Ref<ScreenManager> _manager;  ///< the slot this pop-up was shown in, kept when closing
    float _fDelayTime = 1.5f;             ///< seconds the pop-up stands once entered
    bool mbpause = false;                 ///< the timer runs
    float startTime = 0;                  ///< seconds counted
    std::string mStrLoadAfterClose;       ///< a pop-up to show in the slot once this one has gone

    /// Leaves on its own; nothing once an exit has begun.
    void closeScreen();
    /// closeScreen, and `then` once the exit is over (while this screen is still alive), before it goes.
    void closeScreenThen(std::function<void()> then);
    /// The end of the self-closing exit: the object goes, and a waiting pop-up is shown.
    void managerExitCallBack();
    bool closingItself() const { return mbClosingItself; }

    void OnEntryAnimationCompleted() override;
    void fields(engine::Fields& f) override;

protected:
    /// Counts the timer by `delta`; closes when it has run out.
    void countTimer(float delta);

private:
    bool mbClosingItself = false;
};

}  // namespace game
