/*
 * Keeps a list of owners, each at most once; hold and release touch the input switch only when the
 * list gets its first owner or loses its last. Owners are compared by address and never
 * dereferenced.
 */
#include "game/gui/gui_input_lock.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/scene.h"

namespace game {

GuiInputLock::~GuiInputLock() {
    if (held() && scene().context().input) scene().context().input->setEnabled(true);
}

void GuiInputLock::hold(const void* owner) {
    if (heldBy(owner)) return;
    owners_.push_back(owner);
    if (owners_.size() == 1 && scene().context().input) scene().context().input->setEnabled(false);
}

void GuiInputLock::release(const void* owner) {
    auto it = std::find(owners_.begin(), owners_.end(), owner);
    // An unknown owner stops here, so a stray release cannot switch input on.
    if (it == owners_.end()) return;
    owners_.erase(it);
    if (owners_.empty() && scene().context().input) scene().context().input->setEnabled(true);
}

bool GuiInputLock::heldBy(const void* owner) const {
    return std::find(owners_.begin(), owners_.end(), owner) != owners_.end();
}

}  // namespace game
