/*
 * Owns a tree of objects through roots_ and drives their components phase by phase. Components are
 * also held as raw pointers in the phase, start and kind lists, so destruction marks them dead and
 * compacts those lists before the memory is freed. destroy() only queues, flushDestroys() does the
 * queued work, and destroyImmediate() acts at once. Components start in flushStarts(), at the head
 * of runFixedStep() and runUpdate(), and the phase lists pass over those not yet started.
 * Activation can be suspended while a tree is built; resumeActivation() then activates it from its
 * root.
 */
#include "engine/scene/scene.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {
// Bits of a component's list mask, one for each phase list; all three together make 7.
constexpr unsigned char kUpdate = 1, kFixed = 2, kLate = 4;
}

std::size_t scene_detail::nextKindSlot() {
    static std::size_t next = 0;
    return next++;
}

Scene::Scene(EngineContext& context, std::string name)
    : context_(context), name_(std::move(name)), routines_(context.time) {}

Scene::~Scene() {
    // Tear down without hooks: the scene is going away as a whole (onDestroy runs through flushDestroys when
    // objects are destroyed during play; a closing scene destroys its objects first, see Runtime).
    roots_.clear();
    systems_.clear();
}

SceneObject& Scene::createObject(std::string name, SceneObject* parent) {
    auto obj = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& ref = *obj;
    ref.parent_ = parent;
    if (parent) parent->children_.push_back(std::move(obj));
    else roots_.push_back(std::move(obj));
    // While activation is suspended the object is not activated here; resumeActivation() does it
    // later through the root it is given.
    if (!activationSuspended()) ref.refreshActive(parent ? parent->activeInHierarchy() : true);
    return ref;
}

void Scene::adoptRoot(std::unique_ptr<SceneObject> object) { roots_.push_back(std::move(object)); }

// Hands ownership to the caller, or returns null when the object is not a root. Its components
// stay registered in the phase lists.
std::unique_ptr<SceneObject> Scene::releaseRoot(SceneObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

// "/A/B" and "A/B" both split into root "A" and rest "B". Several roots may share a name, so a
// failed search under one goes on to the next. A name without a slash is tried on each root and
// then below it before the next root is looked at.
SceneObject* Scene::find(const std::string& nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    if (nameOrPath.find('/') != std::string::npos) {
        const std::size_t start = nameOrPath[0] == '/' ? 1 : 0;
        const std::size_t slash = nameOrPath.find('/', start);
        const std::string first = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        for (auto& r : roots_) {
            if (r->name() != first || r->destroyPending()) continue;
            if (slash == std::string::npos) return r.get();
            if (auto* f = r->find(nameOrPath.substr(slash + 1))) return f;
        }
        return nullptr;
    }
    for (auto& r : roots_) {
        if (r->name() == nameOrPath && !r->destroyPending()) return r.get();
        if (auto* f = r->findDeep(nameOrPath)) return f;
    }
    return nullptr;
}

namespace {
// An object pending destruction hides its whole subtree. With firstOnly the loop stops once out
// has an entry, so out must be empty at the first call.
void collectTagged(SceneObject& o, const std::string& tag, std::vector<SceneObject*>& out, bool firstOnly) {
    if (o.destroyPending()) return;
    if (o.tag() == tag) {
        out.push_back(&o);
        if (firstOnly) return;
    }
    for (std::size_t i = 0; i < o.childCount() && !(firstOnly && !out.empty()); ++i)
        collectTagged(*o.child(i), tag, out, firstOnly);
}
// Inactive objects and those awaiting destruction are counted too.
std::size_t countTree(const SceneObject& o) {
    std::size_t n = 1;
    for (std::size_t i = 0; i < o.childCount(); ++i) n += countTree(*o.child(i));
    return n;
}
}  // namespace

SceneObject* Scene::findWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_) {
        collectTagged(*r, tag, out, true);
        if (!out.empty()) return out.front();
    }
    return nullptr;
}

std::vector<SceneObject*> Scene::findAllWithTag(const std::string& tag) const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_) collectTagged(*r, tag, out, false);
    return out;
}

std::size_t Scene::objectCount() const {
    std::size_t n = 0;
    for (auto& r : roots_) n += countTree(*r);
    return n;
}

// Both objects are lifted to equal depth, then climbed together until they share a parent, whose
// child list decides. For /A/X against /B, X lifts to A and the root list settles it. For /A
// against /A/X both meet at A, and depth 0 < 1 puts A first. An object compared with itself gives
// false. Both must belong to this scene.
bool Scene::walksBefore(const SceneObject& a, const SceneObject& b) const {
    auto depth = [](const SceneObject* o) {
        int d = 0;
        for (; o->parent_; o = o->parent_) ++d;
        return d;
    };
    const SceneObject* x = &a;
    const SceneObject* y = &b;
    const int da = depth(x), db = depth(y);
    int dx = da, dy = db;
    for (; dx > dy; --dx) x = x->parent_;
    for (; dy > dx; --dy) y = y->parent_;
    if (x == y) return da < db;  // an ancestor comes before what lies under it
    while (x->parent_ != y->parent_) x = x->parent_, y = y->parent_;
    // Siblings: the one listed first comes first.
    const SceneObject* parent = x->parent_;
    const std::size_t n = parent ? parent->children_.size() : roots_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const SceneObject* s = parent ? parent->children_[i].get() : roots_[i].get();
        if (s == x) return true;
        if (s == y) return false;
    }
    return false;
}

SceneObject& Scene::instantiate(const std::string& templateName, SceneObject* parent) {
    if (!context_.assets) throw std::logic_error("instantiate: the scene has no asset library");
    const auto& data = context_.assets->templateData(templateName);
    return SceneLoader::buildTemplate(*this, data, context_.assets->templateFile(templateName), templateName, parent);
}

SceneObject& Scene::instantiate(const TemplateRef& ref, SceneObject* parent) { return instantiate(ref.name, parent); }

SceneObject& Scene::instantiate(const std::string& templateName, Vec3 position, Quat rotation, SceneObject* parent) {
    SceneObject& o = instantiate(templateName, parent);
    o.transform().setPositionAndRotation(position, rotation);
    return o;
}

SceneObject& Scene::copy(const SceneObject& original, SceneObject* parent) {
    return SceneLoader::copyTree(*this, original, parent);
}

// The object lives on until flushDestroys(). It may be queued twice before that: handling the
// first entry ends its life, so the second Ref resolves to null and is skipped.
void Scene::destroy(SceneObject& object) {
    if (object.destroyPending_) return;
    object.destroyRequested_ = true;
    pendingDestroyObjects_.emplace_back(&object);
}

namespace {
// A delayed destroy is a routine of the scene's own: no component is made for it and nothing is allocated once
// routines of its size have run, so an effect that times its own removal in play costs no memory. It finds the
// object gone when something destroyed it first.
Routine destroyLater(Scene& scene, Ref<SceneObject> object, double seconds) {
    co_await wait(seconds);
    if (object) scene.destroy(*object.get());
}
}  // namespace

// A delay of zero or less queues the object at once; even then it is freed only in
// flushDestroys().
void Scene::destroy(SceneObject& object, double delaySeconds) {
    if (delaySeconds <= 0) return destroy(object);
    routines_.start(nullptr, destroyLater(*this, Ref<SceneObject>(&object), delaySeconds));
}

void Scene::destroy(Component& component) { pendingDestroyComponents_.emplace_back(&component); }

// The raw pointers must leave the phase lists before the owning list frees the object. The
// caller's reference dangles after this returns.
void Scene::destroyImmediate(SceneObject& object) {
    destroyTree(object);
    compactLists();
    if (object.parent_) {
        auto& sib = object.parent_->children_;
        std::erase_if(sib, [&](auto& c) { return c.get() == &object; });
    } else {
        std::erase_if(roots_, [&](auto& c) { return c.get() == &object; });
    }
}

// Children are torn down before the parent's own components. Nothing is freed here; the callers do
// that after compacting the lists.
void Scene::destroyTree(SceneObject& object) {
    for (std::size_t i = 0; i < object.children_.size(); ++i) destroyTree(*object.children_[i]);
    object.destroyPending_ = true;
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (!c.life_->alive) continue;
        if (c.wasActive_) {
            // Cleared before the hook, so a nested teardown from inside it does not call
            // onDisable() again.
            c.wasActive_ = false;
            c.onDisable();
        }
        if (c.awoken_) c.onDestroy();
        routines_.stopAll(&c);
        routines_.cancelAll(&c);
        // Marked dead only after the hooks, so a Ref to the component still resolves inside them.
        c.life_->alive = false;
    }
    object.activeInHierarchy_ = false;
    object.life_->alive = false;
    listsDirty_ = true;
}

// Components go before objects in a round, so objects queued by component hooks are taken in the
// same round, while components queued by object hooks wait for the next. Whatever is left after 16
// rounds stays queued for the next call.
void Scene::flushDestroys() {
    // Destroy hooks may destroy more; keep going until nothing is pending (bounded against runaway loops).
    for (int round = 0; round < 16 && (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()); ++round) {
        // Swapped with the kept lists, so both keep their room (hooks below may add to the pending ones).
        auto& comps = flushComponents_;  // left empty by the round before, as are the other kept lists
        comps.swap(pendingDestroyComponents_);
        auto& owners = flushOwners_;
        for (auto& ref : comps) {
            Component* c = ref.get();
            // Already dead, for example as a duplicate entry handled earlier in this batch.
            if (!c) continue;
            if (c->wasActive_) {
                c->wasActive_ = false;
                c->onDisable();
            }
            if (c->awoken_) c->onDestroy();
            routines_.stopAll(c);
            routines_.cancelAll(c);
            c->life_->alive = false;
            owners.emplace_back(c->object_);
            listsDirty_ = true;
        }
        auto& objs = flushObjects_;
        objs.swap(pendingDestroyObjects_);
        auto& doomed = flushDoomed_;
        for (auto& ref : objs)
            if (SceneObject* o = ref.get()) {
                destroyTree(*o);
                doomed.push_back(o);
            }
        // Must come before the erasing below: the lists hold raw pointers, and the test for dead
        // ones reads through them.
        compactLists();
        // An owner destroyed in the same round resolves to null here; its components are freed
        // along with it.
        for (auto& ref : owners)
            if (SceneObject* o = ref.get()) {
                std::erase_if(o->components_, [](auto& c) { return !c->life_->alive; });
                ++o->componentsVersion_;
            }
        // Free each doomed tree from its parent; a doomed object under a doomed parent goes with the parent, so
        // free the deepest first.
        std::sort(doomed.begin(), doomed.end(), [](SceneObject* a, SceneObject* b) {
            auto depth = [](SceneObject* o) { int d = 0; for (; o->parent_; o = o->parent_) ++d; return d; };
            return depth(a) > depth(b);
        });
        for (SceneObject* o : doomed) {
            if (o->parent_) std::erase_if(o->parent_->children_, [&](auto& c) { return c.get() == o; });
            else std::erase_if(roots_, [&](auto& c) { return c.get() == o; });
        }
        comps.clear();
        owners.clear();
        objs.clear();
        doomed.clear();
    }
}

void Scene::compactLists() {
    if (!listsDirty_) return;
    // runList leaves null entries during a pass, hence the null test.
    auto dead = [](Component* c) { return c == nullptr || !c->life_->alive; };
    std::erase_if(update_, dead);
    std::erase_if(fixed_, dead);
    std::erase_if(late_, dead);
    std::erase_if(pendingStart_, dead);
    for (KindIndex* k : kinds_) std::erase_if(k->members, dead);
    listsDirty_ = false;
}

// A new component joins all three phase lists; runList drops it from a list once its bit for that
// phase is found cleared after a call.
void Scene::registerComponent(Component& c) {
    c.listMask_ = kUpdate | kFixed | kLate;
    update_.push_back(&c);
    fixed_.push_back(&c);
    late_.push_back(&c);
    for (KindIndex* k : kinds_)
        if (k->matches(c)) k->members.push_back(&c);
}

namespace {
void collectKind(SceneObject& o, Scene::KindMatch matches, std::vector<Component*>& out) {
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (!o.component(i).destroyed() && matches(o.component(i))) out.push_back(&o.component(i));
    for (std::size_t i = 0; i < o.childCount(); ++i) collectKind(*o.child(i), matches, out);
}
}  // namespace

// Call this once per slot: a second call would free the index that kinds_ still points to.
// Existing components are gathered here and later ones arrive through registerComponent(). Each
// index has its own heap allocation, so its address survives the growth of kindBySlot_.
Scene::KindIndex& Scene::addKindIndex(std::size_t slot, KindMatch matches) {
    if (kindBySlot_.size() <= slot) kindBySlot_.resize(slot + 1);
    auto index = std::make_unique<KindIndex>();
    index->matches = matches;
    for (auto& r : roots_) collectKind(*r, matches, index->members);
    kinds_.push_back(index.get());
    kindBySlot_[slot] = std::move(index);
    return *kindBySlot_[slot];
}

void Scene::requestStart(Component& c) { pendingStart_.push_back(&c); }

// Suspensions nest, so root is refreshed only when the count reaches zero. Under an inactive
// parent it is refreshed as inactive.
void Scene::resumeActivation(SceneObject& root) {
    if (suspended_ > 0) --suspended_;
    if (suspended_ == 0) root.refreshActive(root.parent_ ? root.parent_->activeInHierarchy() : true);
}

void Scene::flushStarts() {
    if (pendingStart_.empty()) return;
    // The batch is moved out, so a start requested from inside a start() waits for the next flush.
    auto batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
        if (!c->life_->alive || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // started when next enabled
        // Set before the call, so a second entry for the same component is skipped.
        c->started_ = true;
        c->start();
    }
}

namespace {
template <class Fn>
void runList(std::vector<Component*>& list, unsigned char bit, Fn call) {
    // The length is fixed up front: components appended during the pass wait for the next one.
    const std::size_t n = list.size();
    bool removed = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (!c || !c->started() || !c->isActiveAndEnabled()) continue;  // start comes first
        call(*c);
        // The mask is read after the call, so a bit cleared during it counts at once. The entry is
        // nulled, not erased, to keep later indices in place.
        if (!(c->listMaskForScene() & bit)) {
            list[i] = nullptr;
            removed = true;
        }
    }
    if (removed) std::erase(list, nullptr);
}
}  // namespace

void Scene::runFixedStep() {
    flushStarts();
    context_.time.setInFixedStep(true);
    runList(fixed_, kFixed, [](Component& c) { c.fixedUpdate(); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->fixedStep();  // systems may be added meanwhile
    routines_.runFixedStep();
    context_.time.setInFixedStep(false);
}

void Scene::runUpdate() {
    flushStarts();
    runList(update_, kUpdate, [](Component& c) { c.update(); });
    routines_.runUpdate();
}

void Scene::runAnimate() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate();
}

void Scene::runLateUpdate() { runList(late_, kLate, [](Component& c) { c.lateUpdate(); }); }

void Scene::runPreRender() {
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->preRender();
}

void Scene::runEndOfFrame() { routines_.runEndOfFrame(); }

bool Scene::sendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
    SceneObject* o = find(objectName);
    if (!o) {
        logLine("sendMessage: no object named \"" + objectName + "\" for " + method);
        return false;
    }
    bool delivered = false;
    // receiveMessage() stands left of the ||, so later components still get the message after one
    // has handled it.
    for (std::size_t i = 0; i < o->componentCount(); ++i)
        delivered = o->component(i).receiveMessage(method, text) || delivered;
    if (!delivered) logLine("sendMessage: \"" + objectName + "\" has no handler for " + method);
    return delivered;
}

namespace {
// An inactive object cuts off its whole subtree.
void walkActive(SceneObject& o, const std::function<void(Component&)>& fn) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.componentCount(); ++i)
        if (o.component(i).isActiveAndEnabled()) fn(o.component(i));
    for (std::size_t i = 0; i < o.childCount(); ++i) walkActive(*o.child(i), fn);
}
}  // namespace

void Scene::broadcastApplicationPause(bool paused) {
    // Walked by index with the size read again each time, because a hook may add roots and make
    // the vector reallocate.
    for (std::size_t i = 0; i < roots_.size(); ++i) walkActive(*roots_[i], [&](Component& c) { c.onApplicationPause(paused); });
}

void Scene::broadcastApplicationQuit() {
    for (std::size_t i = 0; i < roots_.size(); ++i) walkActive(*roots_[i], [](Component& c) { c.onApplicationQuit(); });
}

void Scene::addSystem(std::size_t slot, std::unique_ptr<SceneSystem> system) {
    if (systemBySlot_.size() <= slot) systemBySlot_.resize(slot + 1, nullptr);
    // The raw pointer is stored before ownership moves into systems_; the move leaves the system's
    // address unchanged.
    systemBySlot_[slot] = system.get();
    // Insert in order (stable for equal orders); a phase walking the list by index sees the new one later.
    auto at = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                               [](int order, const auto& s) { return order < s->order(); });
    systems_.insert(at, std::move(system));
}

}  // namespace engine
