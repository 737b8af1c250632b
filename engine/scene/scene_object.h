#pragma once
// A named node of the scene tree: tag, layer, active flag, transform and components. Owned by its parent
// (or by the scene for roots); code keeps Ref<SceneObject> handles.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace engine {

class Scene;

class SceneObject {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(const std::string& t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activating runs awake (first time) and onEnable on the subtree's enabled components; deactivating onDisable.
    void setActive(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return scene_; }

    SceneObject* parent() const { return parent_; }
    /// Re-parents (nullptr: to the scene root). keepWorldPose keeps the world pose, otherwise the local one.
    void setParent(SceneObject* newParent, bool keepWorldPose = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject* child(std::size_t i) const { return children_[i].get(); }
    /// Direct child by name, or a path of names separated by '/' ("Van/Door").
    SceneObject* find(const std::string& path) const;
    /// Depth-first search of the whole subtree (not including this object) by name.
    SceneObject* findDeep(const std::string& name) const;
    bool isChildOf(const SceneObject& ancestor) const;
    /// Path from the scene root, e.g. "/Street/Van/Door".
    std::string path() const;

    template <class T, class... Args> T& addComponent(Args&&... args);
    /// Adds a component made elsewhere (the registry); it gets awake/onEnable as the object's state requires.
    Component& addComponent(std::unique_ptr<Component> c);
    template <class T> T* getComponent() const;
    template <class T> std::vector<T*> getComponents() const;
    template <class T> T* getComponentInChildren(bool includeInactive = false) const;
    template <class T> void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T> T* getComponentInParent() const;
    std::size_t componentCount() const { return components_.size(); }
    /// Bumped whenever a component is added to or removed from this object (for look-ups kept between frames).
    unsigned componentsVersion() const { return componentsVersion_; }
    Component& component(std::size_t i) const { return *components_[i]; }

    const LifeToken& lifeToken() const { return life_; }
    bool destroyPending() const { return destroyPending_; }
    /// True from the moment Scene::destroy is asked for this object or an ancestor (the destroy itself waits
    /// for the end of the frame).
    bool destroyRequested() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (o->destroyRequested_ || o->destroyPending_) return true;
        return false;
    }
    /// Name of the template this object was made from, empty otherwise.
    const std::string& templateName() const { return templateName_; }
    void setTemplateName(std::string n) { templateName_ = std::move(n); }

private:
    friend class Scene;
    friend class Transform;
    void refreshActive(bool parentActive);
    void awakeAndEnable(Component& c);

    Scene& scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string templateName_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyPending_ = false;
    bool destroyRequested_ = false;
    unsigned componentsVersion_ = 0;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
    LifeToken life_;
};

// ---- templates ----

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    addComponent(std::unique_ptr<Component>(std::move(c)));
    return ref;
}

template <class T>
T* SceneObject::getComponent() const {
    for (auto& c : components_)
        if (c->life_->alive)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (c->life_->alive)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = getComponent<T>()) return t;
    for (auto& ch : children_)
        if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void SceneObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
        if (c->life_->alive)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (auto& ch : children_) ch->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* SceneObject::getComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (auto* t = o->getComponent<T>()) return t;
    return nullptr;
}

template <class T> T* Component::getComponent() const { return object_->getComponent<T>(); }
template <class T> T* Component::getComponentInChildren(bool inc) const { return object_->getComponentInChildren<T>(inc); }
template <class T> T* Component::getComponentInParent() const { return object_->getComponentInParent<T>(); }

}  // namespace engine
