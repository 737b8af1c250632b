#pragma once
// The reference screen size every screen is authored for (735 x 550 unless a scene authors its own).
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/gui/layout_math.h"

namespace engine {
class Scene;
}

namespace game {

class ResizingDefaultSizes : public engine::Component {
public:
    float DefaultResolutionWidth = kReferenceWidth;
    float DefaultResolutionHeight = kReferenceHeight;

    /// The shared instance: the one a scene carries (it registers itself when created), else a new object
    /// "ResizingDefaultSizes" made in `scene` on first use.
    static ResizingDefaultSizes& Instance(engine::Scene& scene);
    /// The shared instance if one lives, else nullptr.
    static ResizingDefaultSizes* find();

    void awake() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    static engine::Ref<ResizingDefaultSizes> instance;
};

}  // namespace game
