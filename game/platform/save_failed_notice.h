#pragma once
// A red banner along the top of the screen while the player's progress cannot be saved (a full disk, a data
// folder gone read-only). The store keeps every change in memory and tries again each frame; the banner stays
// until a save works, so the player knows not to quit before freeing some space.
#include <string>

#include "engine/scene/component.h"

namespace game {

class SaveFailedNotice : public engine::Component {
public:
    std::string mStrBanner = "gui_notice_warning";
    std::string mStrMessage = "Progress can't be saved - the disk may be full.\nFree some space: the game keeps trying.";
    float mfHeight = 46.f;  ///< reference pixels (735 x 550)
    float mfTop = 0.26f;    ///< its top edge, as a fraction of the screen down from the top: under the HUD's rows

    /// Whether the banner is up this frame.
    bool shown() const { return shown_; }

    void lateUpdate() override;
    void fields(engine::Fields& f) override;

private:
    bool shown_ = false;
};

}  // namespace game
