/*
 * Implements a node of the object tree, owned through a unique_ptr by its parent or, for a root,
 * by the scene. An object is active when its own flag and its parent's state are on and no destroy
 * is pending; refreshActive pushes changes down the tree, and awakeAndEnable turns them into awake
 * and onEnable calls. While the scene has activation suspended, adding components, switching and
 * moving objects run none of these hooks, which wait for a later refresh.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(*this), life_(std::make_shared<Liveness>()) {}

// life_ is shared and can outlast the object. It is marked dead first, so its holders see that
// while children and components are being torn down.
SceneObject::~SceneObject() {
    life_->alive = false;
    children_.clear();
    components_.clear();
}

Component& SceneObject::addComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    ref.object_ = this;
    ref.typeName_ = ComponentRegistry::instance().nameOf(typeid(ref));
    components_.push_back(std::move(c));
    ++componentsVersion_;
    scene_.registerComponent(ref);
    if (activeInHierarchy_ && !scene_.activationSuspended()) awakeAndEnable(ref);
    return ref;
}

// May be called repeatedly: awoken_ lets awake run once, and wasActive_ holds back a second
// onEnable until the object has been switched off. Both are set before their hook, so a hook that
// leads back here doesn't run twice.
void SceneObject::awakeAndEnable(Component& c) {
    if (!c.life_->alive) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Checked after awake, which may have switched the object or the component off.
    if (c.enabled_ && !c.wasActive_ && activeInHierarchy_) {
        c.wasActive_ = true;
        c.onEnable();
        if (!c.started_) scene_.requestStart(c);
    }
}

void SceneObject::setActive(bool on) {
    activeSelf_ = on;
    if (scene_.activationSuspended()) return;
    refreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_ && !destroyPending_;
    if (now) {
        activeInHierarchy_ = true;
        // Index loop: hooks may add components to this object.
        for (std::size_t i = 0; i < components_.size(); ++i) awakeAndEnable(*components_[i]);
    } else if (activeInHierarchy_) {
        activeInHierarchy_ = false;
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component& c = *components_[i];
            if (c.wasActive_) {
                c.wasActive_ = false;
                c.onDisable();
            }
        }
    }
    // Children are visited even if nothing changed here; activeInHierarchy_ is read anew for each,
    // as hooks may have changed it.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->refreshActive(activeInHierarchy_);
}

void SceneObject::setParent(SceneObject* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    for (SceneObject* p = newParent; p; p = p->parent_)
        if (p == this) throw std::logic_error("setParent: \"" + name_ + "\" cannot become a child of its own descendant");
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();

    std::unique_ptr<SceneObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
        // self keeps the object alive between its two owners; erasing the entry without this move
        // would delete the object.
        self = std::move(*it);
        siblings.erase(it);
    } else {
        self = scene_.releaseRoot(*this);
    }
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(std::move(self));
    else scene_.adoptRoot(std::move(self));

    transform_.invalidate();
    if (keepWorldPose) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
        // World scale 6 under a parent of scale 2 gives local 3. On an axis where the parent's
        // scale is 0, the world value is used, to avoid the division.
        const Vec3 ps = newParent ? newParent->transform().lossyScale() : Vec3(1.f);
        transform_.setLocalScale(Vec3(ps.x ? worldScale.x / ps.x : worldScale.x, ps.y ? worldScale.y / ps.y : worldScale.y,
                                      ps.z ? worldScale.z / ps.z : worldScale.z));
    }
    if (!scene_.activationSuspended()) refreshActive(newParent ? newParent->activeInHierarchy_ : true);
}

// Empty parts are skipped, so "/A//B" equals "A/B", and a path without names returns nullptr, not
// this object. The first child that matches is followed, with no turning back.
SceneObject* SceneObject::find(const std::string& path) const {
    const SceneObject* cur = this;
    std::size_t start = 0;
    while (cur && start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty()) {
            const SceneObject* next = nullptr;
            for (auto& c : cur->children_)
                if (c->name_ == part && !c->destroyPending_) {
                    next = c.get();
                    break;
                }
            cur = next;
        }
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

SceneObject* SceneObject::findDeep(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name && !c->destroyPending_) return c.get();
        if (auto* f = c->findDeep(name)) return f;
    }
    return nullptr;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

std::string SceneObject::path() const {
    return parent_ ? parent_->path() + "/" + name_ : "/" + name_;
}

}  // namespace engine
