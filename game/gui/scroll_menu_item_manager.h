#pragma once
// ScrollMenuItemManager: a scrolling list whose items only report their taps in the log (a list to try
// layouts and drags with before it gets a screen class of its own).
#include "game/gui/scroll_and_paging.h"

namespace game {

class ScrollMenuItemManager : public ScrollAndPaging {
public:
    void OnSelectedEvent(GUIItem* item) override;
};

}  // namespace game
