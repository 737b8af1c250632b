#pragma once
// The asset checker's rules for screens (templates whose root carries an item manager): every item has an
// entry and an exit animation (otherwise the screen never settles or never leaves), delays and durations are
// not negative, and every texture a toggle names exists in the built content.
#include "engine/assets/asset_checks.h"

namespace game {

void checkScreens(const engine::AssetLibrary& assets, engine::AssetProblems& problems);

}  // namespace game
