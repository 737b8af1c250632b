#pragma once
// The loading cover: made (from the "LoadingCover" template, with a LoadingOverlay on it) when a button moves
// the game on (replay, next level, home, restart, quit). It hides the street being taken down and put up again
// and the screens changing underneath, and removes itself once the main slot shows a new screen that has
// settled, after at least `mfMinSeconds` (so it never flickers) and at most `mfMaxSeconds`.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class GUIItemsManager;

class LoadingCover : public engine::Component {
public:
    float mfMinSeconds = 0.4f;
    float mfMaxSeconds = 6.f;

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    /// The main slot's screen now, or nullptr.
    GUIItemsManager* mainScreen() const;
    engine::Ref<GUIItemsManager> mLeftScreen;  // showing when the cover came
    double mfShownFor = 0;
};

}  // namespace game
