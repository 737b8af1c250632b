#pragma once
// The exit animation of one GUI item: from wherever it is to the exit's _EndPos (adapted to the screen's
// aspect), fading from its shown colour to transparent (alpha only) when _FadeOut is set. Beginning an exit cancels the
// item's entry if that is still running.
#include "game/gui/menu_item_anim_base.h"

namespace game {

class MenuItemExitAnim : public MenuItemAnimBase {
public:
    bool _FadeOut = true;

    void beginAnimationWithCallBack(itemCallBack pCallBack) override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
