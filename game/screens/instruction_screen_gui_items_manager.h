#pragma once
// "InsructionScreen", the in-play hint in the instruction slot (loaded now and then by the HUD): one message
// picked at random from the current street's list, standing for `_fDelayTime` seconds, then it closes
// itself; it closes at once when the HUD has gone. Swipes go through it to play.
#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/screen_text.h"
#include "game/screens/timed_popup_gui_items_manager.h"

namespace game {

class InstructionScreenGUIItemsManager : public TimedPopupGUIItemsManager {
public:
    std::vector<std::string> SAInstructionMsg, WIInstructionMsg, INDInstructionMsg;
    engine::Ref<engine::ScreenText> InsructionText;
    engine::Ref<engine::SceneObject> mbGamePlayHUDObj;  ///< the HUD the hint belongs to

    void start() override;
    void fixedUpdate() override;
    /// The hint never takes taps: the swipe under it is the batsman's.
    bool acceptsTaps() const override { return false; }
    void fields(engine::Fields& f) override;

    /// The current street's list.
    const std::vector<std::string>& messages() const;
};

}  // namespace game
