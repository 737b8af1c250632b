/*
 * Keeps a list of the objects that carry screen slots and turns their input on or off together.
 * Slots register and leave through the shared accessor, which creates the handler on demand and
 * forgets it through a destroy callback. The group methods work on a fresh list of live slots, so
 * stale references are skipped.
 */
#include "game/gui/screen_manager_handler.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "game/gui/screen_manager.h"

namespace game {

engine::Ref<ScreenManagerHandler> SharedScreenManagerHandler::_Instance;

ScreenManagerHandler& SharedScreenManagerHandler::Instance(engine::Scene& scene) {
    // A living handler is returned whichever scene is passed; the argument matters only when one
    // has to be created.
    if (ScreenManagerHandler* h = find()) return *h;
    auto& handler = scene.createObject("ScreenManagerHandler").addComponent<ScreenManagerHandler>();
    _Instance = &handler;
    handler._DestroyCallback = &SharedScreenManagerHandler::OnInstanceDestroyed;
    return handler;
}

ScreenManagerHandler* SharedScreenManagerHandler::find() { return _Instance.get(); }

void SharedScreenManagerHandler::OnInstanceDestroyed() { _Instance.reset(); }

void ScreenManagerHandler::AddScreenManager(ScreenManager* pScreenManager) {
    if (!pScreenManager) return;
    engine::SceneObject* obj = &pScreenManager->object();
    // A slot registered twice keeps its first place, which matters because
    // SetActiveTheLastScreenManager() goes by list order.
    for (auto& r : _ScreenManagerArray)
        if (r.get() == obj) return;
    _ScreenManagerArray.emplace_back(obj);
    _ScreenManagerCount = static_cast<int>(_ScreenManagerArray.size());
}

void ScreenManagerHandler::RemoveScreenManager(ScreenManager* pScreenManager) {
    if (!pScreenManager) return;
    engine::SceneObject* obj = &pScreenManager->object();
    std::erase_if(_ScreenManagerArray, [&](const engine::Ref<engine::SceneObject>& r) { return r.get() == obj; });
    _ScreenManagerCount = static_cast<int>(_ScreenManagerArray.size());
}

std::vector<ScreenManager*> ScreenManagerHandler::liveManagers() const {
    std::vector<ScreenManager*> out;
    // Dead references are skipped but stay in the array, so _ScreenManagerCount can be higher than
    // the number of slots returned.
    for (auto& r : _ScreenManagerArray)
        if (r)
            if (auto* m = r->getComponent<ScreenManager>()) out.push_back(m);
    return out;
}

void ScreenManagerHandler::SetActiveScreenManagerGroup(const std::vector<std::string>& pGroups) {
    // An empty pGroups disables every live slot.
    for (ScreenManager* m : liveManagers()) {
        bool inGroup = std::find(pGroups.begin(), pGroups.end(), m->_ScreenManagerGroup) != pGroups.end();
        if (inGroup)
            m->EnableInput();
        else
            m->DisableInput();
    }
}

void ScreenManagerHandler::SetActiveTheLastScreenManager() {
    auto managers = liveManagers();
    for (std::size_t i = 0; i < managers.size(); ++i) {
        // With three live slots the first two are disabled and the third enabled. A dead reference
        // at the end of the array does not take the place of the last live slot.
        if (i + 1 == managers.size())
            managers[i]->EnableInput();
        else
            managers[i]->DisableInput();
    }
}

void ScreenManagerHandler::onDestroy() {
    if (_DestroyCallback) _DestroyCallback();
}

}  // namespace game
