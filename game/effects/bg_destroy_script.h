#pragma once
// Holds the loading-cover template for screens that close or move the game on: they make a copy of it
// through the instance registered here, so the cover comes from one place in the scene.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace game {

class BGDestroyScript : public engine::Component {
public:
    /// The last started instance; empty before one starts or once it is gone.
    static engine::Ref<BGDestroyScript> _mInstance;
    engine::TemplateRef mLoadingCover{"LoadingCover"};

    /// Makes a copy of the loading cover; nullptr when there is no template.
    engine::SceneObject* ShowLoadingBG();
    /// The cover removes itself once the next screen has settled, so there is nothing to do here.
    void HideLoadingBG() {}

    void start() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
