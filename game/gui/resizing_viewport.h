#pragma once
// Fits a camera to the reference screen's shape (pillarbox on wider screens, letterbox on taller ones) and
// publishes the viewport ratio that GUI items scale their pixel rectangles by. The values follow the screen
// size at once: a live window resize is seen by the next reader, not only at the next update.
#include "engine/render/camera.h"
#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class ResizingViewport : public engine::Component {
public:
    /// Working viewport rectangle (viewport units).
    engine::Rect tempRect{0, 0, 1, 1};
    float ratio = 1.f;
    bool isTooWide = false;

    /// The scene's viewport ratio carrier, or nullptr when no camera carries one (items then keep their rects).
    static ResizingViewport* current();

    /// Recomputes ratio and rectangle when the screen size changed and applies the rectangle to the camera.
    void refresh();
    /// The ratio for the current screen size.
    float currentRatio() {
        refresh();
        return ratio;
    }

    void awake() override;
    void start() override { refresh(); }
    void update() override { refresh(); }
    void onDestroy() override;
    void fields(engine::Fields&) override {}

private:
    static engine::Ref<ResizingViewport> instance;
    int seenWidth_ = -1, seenHeight_ = -1;
};

}  // namespace game
