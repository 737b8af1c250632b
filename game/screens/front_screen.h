#pragma once
// The screen a finger would reach now: of the settled screens whose slot takes input, the one in front (made
// last; a pop-up's slot is made after the slot beneath it, and a modal pop-up switches that one off). The
// in-play notices, which let swipes through to play, are never in front.
#include <string>

namespace engine {
class Scene;
}

namespace game {

class GUIItemsManager;

/// The front screen, or nullptr when none is settled and taking input.
GUIItemsManager* frontScreen(engine::Scene& scene);
/// A screen's name: its template's, else its object's without "(Clone)".
std::string screenNameOf(const GUIItemsManager& screen);
/// The same into `out`, reusing its storage (for code that asks every frame).
void screenNameOf(const GUIItemsManager& screen, std::string& out);

}  // namespace game
