/*
 * Keeps a list of screen slots without duplicates, in the order they were added, and drops dead
 * references when it is read.
 */
#include "game/gui/showing_screens.h"

#include <algorithm>

#include "game/gui/screen_manager.h"

namespace game {

void ShowingScreens::add(ScreenManager& slot) {
    for (const auto& s : slots_)
        if (s.get() == &slot) return;
    slots_.emplace_back(&slot);
}

const std::vector<engine::Ref<ScreenManager>>& ShowingScreens::slots() {
    std::erase_if(slots_, [](const engine::Ref<ScreenManager>& s) { return !s; });
    return slots_;
}

}  // namespace game
