#pragma once
// The entry animation of one GUI item. When it begins it adapts the item to the screen's aspect (positions
// pulled towards the centre line and horizontal scales narrowed on screens wider than 4:3, positions pulled
// towards the horizontal centre line on narrower ones), then waits and moves in from the authored start state.
// Once in place the item keeps following the aspect: after a window resize (or a phone turned) it is re-aligned
// with the new multipliers.
#include "game/gui/menu_item_anim_base.h"

namespace game {

class MenuItemEntryAnim : public MenuItemAnimBase {
public:
    /// Colour reached at the end of entry (a text's colour; white leaves an image untinted).
    engine::Color _textColor{1, 1, 1, 1};
    /// Start fully transparent (the end colour at alpha 0).
    bool _FadeIn = true;

    void beginAnimationWithCallBack(itemCallBack pCallBack) override;
    /// The item stops following the screen's aspect (its exit has begun).
    void stopFollowingScreen() { mbFollowScreen = false; }

    void update() override;
    void fields(engine::Fields& f) override;

protected:
    void finished() override { mbFollowScreen = true; }

private:
    bool mbFollowScreen = false;
};

}  // namespace game
