#pragma once
// Pop-ups made over whatever is shown, outside the screen slots: a copy of the template named as a slot names
// its screens ("<name>(Clone)", so that the menus can look for it), or nothing (logged) when it does not load.
#include <exception>
#include <string>

#include "engine/app/log.h"
#include "engine/scene/scene.h"

namespace game {

/// The copy's component of type T, or nullptr (no copy is left when the template lacks it).
template <class T>
T* instantiatePopUp(engine::Scene& scene, const std::string& templateName) {
    try {
        engine::SceneObject& popUp = scene.instantiate(templateName);
        popUp.setName(templateName + "(Clone)");
        if (T* component = popUp.getComponent<T>()) return component;
        engine::logLine("pop-up \"" + templateName + "\": the template has no component for it");
        scene.destroy(popUp);
        return nullptr;
    } catch (const std::exception& e) {
        engine::logLine("pop-up \"" + templateName + "\": " + e.what());
        return nullptr;
    }
}

}  // namespace game
