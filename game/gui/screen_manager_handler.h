#pragma once
// The registry of live screen slots, which switches their screens' input on and off as groups (how a pop-up
// makes the screens beneath it modal). One per scene, on its own object "ScreenManagerHandler".
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace engine {
class Scene;
}

namespace game {

class ScreenManager;

using OnDestroyCallback = std::function<void()>;

class ScreenManagerHandler : public engine::Component {
public:
    OnDestroyCallback _DestroyCallback;
    /// Objects carrying screen slots, in registration order.
    std::vector<engine::Ref<engine::SceneObject>> _ScreenManagerArray;
    int _ScreenManagerCount = 0;

    /// Appends the slot's object unless it is listed already.
    void AddScreenManager(ScreenManager* pScreenManager);
    void RemoveScreenManager(ScreenManager* pScreenManager);
    /// Slots whose group is one of `pGroups` get EnableInput, all others DisableInput.
    void SetActiveScreenManagerGroup(const std::vector<std::string>& pGroups);
    /// The last slot listed gets EnableInput, all others DisableInput.
    void SetActiveTheLastScreenManager();

    void onDestroy() override;

private:
    std::vector<ScreenManager*> liveManagers() const;
};

/// The shared handler: made on first use (an object "ScreenManagerHandler"), forgotten when it is destroyed.
class SharedScreenManagerHandler {
public:
    static ScreenManagerHandler& Instance(engine::Scene& scene);
    /// The handler if one lives, else nullptr.
    static ScreenManagerHandler* find();

private:
    static void OnInstanceDestroyed();
    static engine::Ref<ScreenManagerHandler> _Instance;
};

}  // namespace game
