#pragma once
// The scene's drawable things, kept current by the components themselves (onEnable adds, onDisable removes),
// so the renderer walks short lists instead of the whole tree.
#include <algorithm>
#include <vector>

#include "engine/scene/scene_system.h"

namespace engine {

class Camera;
class MeshRenderer;
class Light;
class TextMesh;
class ParticleSystem;
class TrailRenderer;
class RenderSettings;

class RenderLists : public SceneSystem {
public:
    using SceneSystem::SceneSystem;

    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> meshRenderers;
    std::vector<Light*> lights;
    std::vector<TextMesh*> texts;
    std::vector<ParticleSystem*> particles;
    std::vector<TrailRenderer*> trails;
    std::vector<RenderSettings*> settings;

    template <class T> static void add(std::vector<T*>& list, T* item) {
        if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
    }
    template <class T> static void remove(std::vector<T*>& list, T* item) { std::erase(list, item); }
};

}  // namespace engine
