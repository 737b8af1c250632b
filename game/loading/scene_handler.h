#pragma once
// SceneHandler: a companion on the loading scene that waits 3 s when first enabled and then ends, changing
// nothing (the wait the loading bar is measured against).
#include "engine/scene/component.h"

namespace game {

class SceneHandler : public engine::Component {
public:
    void onEnable() override;
    /// Whether the 3 s wait has ended.
    bool waited() const { return mbWaited; }

private:
    bool mbStarted = false, mbWaited = false;
};

}  // namespace game
