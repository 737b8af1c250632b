/*
 * Turns JSON into object trees, and copies live trees by writing component fields to JSON and
 * reading them into new components. A load builds objects and components first and only queues the
 * references it meets in the LoadContext; once the tree stands, resolveReferences fills the slots,
 * and then activation is resumed so that hooks can run. A nested template gets a context of its
 * own, whose references then move to the outer one. The scene's suspension count is shared: a load
 * that raises it must lower it again, also when it fails.
 */
#include "engine/scene/scene_loader.h"

#include <unordered_map>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"

using nlohmann::json;

namespace engine {

namespace {

[[noreturn]] void fail(const LoadContext& ctx, const std::string& path, const std::string& problem) {
    throw LoadError(ctx.file, path, problem);
}

// With allowScalar, a single number such as a scale of 2 goes to the one-value constructor. A bad
// entry is reported by its index, as in /transform/position/1.
Vec3 readVec3(const LoadContext& ctx, const json& j, const std::string& path, bool allowScalar) {
    if (allowScalar && j.is_number()) return Vec3(j.get<float>());
    if (!j.is_array() || j.size() != 3) fail(ctx, path, allowScalar ? "expected a number or [x, y, z]" : "expected [x, y, z]");
    Vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!j[i].is_number()) fail(ctx, path + "/" + std::to_string(i), "expected a number");
        v[i] = j[i].get<float>();
    }
    return v;
}

void readTransform(const LoadContext& ctx, Transform& t, const json& j, const std::string& path) {
    if (!j.is_object()) fail(ctx, path, "expected an object with position, rotation and scale");
    for (auto& [k, v] : j.items()) {
        const std::string p = path + "/" + k;
        if (k == "position") t.setLocalPosition(readVec3(ctx, v, p, false));
        else if (k == "rotation") t.setLocalRotation(quatFromEuler(readVec3(ctx, v, p, false)));
        else if (k == "scale") t.setLocalScale(readVec3(ctx, v, p, true));
        else fail(ctx, p, "unknown transform field \"" + k + "\" (expected position, rotation, scale)");
    }
}

// Absent fields change nothing. A template instance passes through here after its template's own
// data did, so the instance's values win and the rest, down to single transform fields, stay as
// the template set them.
void readCommon(const LoadContext& ctx, SceneObject& o, const json& j, const std::string& path) {
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) fail(ctx, path + "/name", "expected a string");
        o.setName(it->get<std::string>());
    }
    if (auto it = j.find("tag"); it != j.end()) {
        if (!it->is_string()) fail(ctx, path + "/tag", "expected a string");
        o.setTag(it->get<std::string>());
    }
    if (auto it = j.find("layer"); it != j.end()) {
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
            o.setLayer(it->get<int>());
        } else if (it->is_string() && ctx.assets && ctx.assets->layerByName(it->get<std::string>()) >= 0) {
            o.setLayer(ctx.assets->layerByName(it->get<std::string>()));
        } else {
            fail(ctx, path + "/layer", "expected a layer number 0-31 or a layer name from layers.json");
        }
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (!it->is_boolean()) fail(ctx, path + "/active", "expected true or false");
        // The callers here hold activation suspended, so this only records the flag and runs no
        // hook.
        o.setActive(it->get<bool>());
    }
    if (auto it = j.find("transform"); it != j.end()) readTransform(ctx, o.transform(), *it, path + "/transform");
}

SceneObject& buildObject(Scene& scene, const json& j, const std::string& path, SceneObject* parent, LoadContext& ctx, int depth);

void buildChildren(Scene& scene, SceneObject& o, const json& j, const std::string& path, LoadContext& ctx, int depth) {
    auto it = j.find("children");
    if (it == j.end()) return;
    if (!it->is_array()) fail(ctx, path + "/children", "expected a list of objects");
    for (std::size_t i = 0; i < it->size(); ++i)
        buildObject(scene, (*it)[i], path + "/children/" + std::to_string(i), &o, ctx, depth + 1);
}

SceneObject& buildObject(Scene& scene, const json& j, const std::string& path, SceneObject* parent, LoadContext& ctx, int depth) {
    // The root is at depth 0, and both a child and a template expansion add 1: an instance at
    // depth 3 has its template's root built at 4. A template that contains itself thus stops at 65
    // instead of recursing until the stack runs out.
    if (depth > 64) fail(ctx, path, "objects nested too deeply (a template that contains itself?)");
    if (!j.is_object()) fail(ctx, path, "expected an object");
    if (auto t = j.find("template"); t != j.end()) {
        static const char* allowed[] = {"template", "name", "tag", "layer", "active", "transform", "children"};
        for (auto& [k, v] : j.items())
            if (std::find(std::begin(allowed), std::end(allowed), k) == std::end(allowed))
                fail(ctx, path + "/" + k, "unknown field \"" + k + "\" for a template instance");
        if (!t->is_string()) fail(ctx, path + "/template", "expected a template name");
        const std::string name = t->get<std::string>();
        if (!ctx.assets || !ctx.assets->hasTemplate(name)) fail(ctx, path + "/template", "missing template \"" + name + "\"");
        const json& data = ctx.assets->templateData(name);
        LoadContext inner;
        inner.file = ctx.assets->templateFile(name);
        inner.assets = ctx.assets;
        inner.onAsset = ctx.onAsset;
        SceneObject& o = buildObject(scene, data, "", parent, inner, depth + 1);
        o.setTemplateName(name);
        if (!ctx.scopeRoot) ctx.scopeRoot = &o;
        inner.scopeRoot = &o;
        for (auto& r : inner.refs)
            if (!r.scopeRoot) r.scopeRoot = &o;  // refs of templates nested deeper keep their own root
        // The nested template's references resolve with the outer ones (paths from the root may point to
        // objects built later in the file).
        for (auto& r : inner.refs) {
            // The outer context reports its own file, so the template's file goes into the path.
            // Prefixes pile up from the outside in: for a.json nested in b.json the path starts
            // with b.json:a.json: and ends with the place in a.json.
            r.path = inner.file + ":" + r.path;
            ctx.refs.push_back(std::move(r));
        }
        readCommon(ctx, o, j, path);
        buildChildren(scene, o, j, path, ctx, depth);
        return o;
    }
    static const char* allowed[] = {"name", "tag", "layer", "active", "transform", "components", "children", "description"};
    for (auto& [k, v] : j.items())
        if (std::find(std::begin(allowed), std::end(allowed), k) == std::end(allowed))
            fail(ctx, path + "/" + k, "unknown field \"" + k + "\" (expected name, tag, layer, active, transform, components, children)");
    SceneObject& o = scene.createObject("GameObject", parent);
    // The first object built in a context becomes its scope root, the base of references that
    // start with a dot. Its descendants find it set and leave it alone.
    if (!ctx.scopeRoot) ctx.scopeRoot = &o;
    readCommon(ctx, o, j, path);
    if (auto it = j.find("components"); it != j.end()) {
        if (!it->is_array()) fail(ctx, path + "/components", "expected a list of components");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& cj = (*it)[i];
            const std::string cpath = path + "/components/" + std::to_string(i);
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                fail(ctx, cpath, "expected a component {\"type\": \"<ComponentType>\", ...}");
            const std::string type = cj["type"].get<std::string>();
            auto c = ComponentRegistry::instance().create(type);
            if (!c) fail(ctx, cpath + "/type", "unknown component type \"" + type + "\"");
            // Added before its fields are read, so the component already has its object when
            // fields() runs. With activation suspended, adding doesn't call awake on a component
            // whose fields are still unread.
            Component& added = o.addComponent(std::move(c));
            SceneLoader::readComponent(added, cj, cpath, ctx);
        }
    }
    buildChildren(scene, o, j, path, ctx, depth);
    return o;
}

}  // namespace

// The same fields() method works both ways: here a reader fills the members, in copyObject a
// writer records them. The listed keys are dealt with outside it: type in buildObject, enabled
// below.
void SceneLoader::readComponent(Component& c, const json& data, const std::string& path, LoadContext& ctx) {
    JsonFieldReader reader(data, path, ctx, {"type", "enabled"});
    c.fields(reader);
    reader.checkUnknown();
    if (auto it = data.find("enabled"); it != data.end()) {
        if (!it->is_boolean()) fail(ctx, path + "/enabled", "expected true or false");
        c.setEnabled(it->get<bool>());
    }
}

// Fills the queued slots from two kinds of descriptor: $ptr, an address in this process, and ref,
// a path in text. Run it only when everything a path may name has been built, because a path that
// leads nowhere throws.
void SceneLoader::resolveReferences(Scene& scene, LoadContext& ctx) {
    for (auto& r : ctx.refs) {
        const json& d = r.descriptor;
        if (d.contains("$ptr")) {
            auto* original = reinterpret_cast<SceneObject*>(d["$ptr"].get<std::uintptr_t>());
            SceneObject* mapped = ctx.remap ? ctx.remap(original) : original;
            if (r.slot.componentType && d.contains("$comp")) {
                // $comp is a position in the component list: 3 on an object with two components
                // gives nullptr instead of reading past the end.
                const std::size_t i = d["$comp"].get<std::size_t>();
                r.slot.assignComponent(i < mapped->componentCount() ? &mapped->component(i) : nullptr);
            } else {
                r.slot.assignObject(mapped);
            }
            continue;
        }
        const std::string target = d["ref"].get<std::string>();
        SceneObject* found = nullptr;
        // "." is the scope root itself and "./A/B" a search for "A/B" below it. A bare "./" leaves
        // an empty path, for which find returns nullptr, so it is reported as unresolved.
        if (target == ".") found = r.scopeRoot;
        else if (target.rfind("./", 0) == 0) found = r.scopeRoot ? r.scopeRoot->find(target.substr(2)) : nullptr;
        else if (!target.empty() && target[0] == '/') {
            // Set when a template is checked by itself; the slot is then left unassigned.
            if (ctx.skipRootRefs) continue;
            found = scene.find(target);
        }
        else fail(ctx, r.path, "reference \"" + target + "\" must start with \"/\" (from the scene root) or \"./\" (inside the template)");
        if (!found) fail(ctx, r.path, "unresolved reference \"" + target + "\"");
        if (r.slot.componentType) {
            r.slot.assignObject(found);
            if (!r.slot.targetComponent()) fail(ctx, r.path, "\"" + target + "\" has no component of the referenced type");
        } else {
            r.slot.assignObject(found);
        }
    }
    ctx.refs.clear();
}

// Does a real build and takes it down again, so a check goes through the same building and
// resolving code as a load.
void SceneLoader::checkData(Scene& scene, const json& data, LoadContext& ctx, bool isScene) {
    ctx.assets = scene.context().assets;
    ctx.skipRootRefs = !isScene;
    scene.suspendActivation();
    std::vector<SceneObject*> roots;
    try {
        if (isScene) {
            if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
                fail(ctx, "", "expected a scene {\"objects\": [...]}");
            for (auto& [k, v] : data.items())
                if (k != "objects" && k != "name" && k != "description") fail(ctx, "/" + k, "unknown field \"" + k + "\"");
            const json& objs = data["objects"];
            for (std::size_t i = 0; i < objs.size(); ++i) {
                // Cleared for each entry so that "./" in objects[1] isn't looked up under
                // objects[0].
                ctx.scopeRoot = nullptr;
                roots.push_back(&buildObject(scene, objs[i], "/objects/" + std::to_string(i), nullptr, ctx, 0));
                for (auto& r : ctx.refs)
                    if (!r.scopeRoot) r.scopeRoot = roots.back();
            }
        } else {
            roots.push_back(&buildObject(scene, data, "", nullptr, ctx, 0));
        }
        resolveReferences(scene, ctx);
    } catch (...) {
        if (roots.empty() && ctx.scopeRoot) roots.push_back(ctx.scopeRoot);
        for (SceneObject* o : roots) scene.destroyImmediate(*o);
        scene.resumeActivationWithoutRoot();
        throw;
    }
    for (SceneObject* o : roots) scene.destroyImmediate(*o);
    scene.resumeActivationWithoutRoot();
}

SceneObject& SceneLoader::buildTemplate(Scene& scene, const json& data, const std::string& file,
                                        const std::string& templateName, SceneObject* parent) {
    LoadContext ctx;
    ctx.file = file;
    ctx.assets = scene.context().assets;
    scene.suspendActivation();
    SceneObject* root = nullptr;
    try {
        root = &buildObject(scene, data, "", parent, ctx, 0);
        root->setTemplateName(templateName);
        resolveReferences(scene, ctx);
    } catch (...) {
        if (!root) root = ctx.scopeRoot;
        if (root) scene.destroyImmediate(*root);
        // Without this the count would stay above zero, and setActive would from then on only
        // record flags.
        scene.resumeActivationWithoutRoot();
        throw;
    }
    scene.resumeActivation(*root);
    return *root;
}

// The overall shape is checked before activation is suspended, so those errors have nothing to
// undo.
void SceneLoader::loadSceneData(Scene& scene, const json& data, const std::string& file) {
    LoadContext ctx;
    ctx.file = file;
    ctx.assets = scene.context().assets;
    if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array())
        fail(ctx, "", "expected a scene {\"objects\": [...]}");
    for (auto& [k, v] : data.items())
        if (k != "objects" && k != "name" && k != "description") fail(ctx, "/" + k, "unknown field \"" + k + "\"");
    scene.suspendActivation();
    std::vector<SceneObject*> roots;
    try {
        const json& objs = data["objects"];
        for (std::size_t i = 0; i < objs.size(); ++i) {
            ctx.scopeRoot = nullptr;
            SceneObject& o = buildObject(scene, objs[i], "/objects/" + std::to_string(i), nullptr, ctx, 0);
            roots.push_back(&o);
            for (auto& r : ctx.refs)
                if (!r.scopeRoot) r.scopeRoot = &o;
        }
        // Waits for the last root, since objects[0] may refer to "/Door", built as objects[5].
        resolveReferences(scene, ctx);
    } catch (...) {
        for (SceneObject* o : roots) scene.destroyImmediate(*o);
        scene.resumeActivationWithoutRoot();
        throw;
    }
    scene.resumeActivationWithoutRoot();
    // The flag keeps its value; the call is made for its side effect. While suspended, setActive
    // stopped after storing the flag; now it goes on to refreshActive, which runs awake and
    // onEnable down the tree, root by root in file order.
    for (SceneObject* o : roots) o->setActive(o->activeSelf());
}

void SceneLoader::loadScene(Scene& scene, const std::string& sceneName) {
    auto* assets = scene.context().assets;
    if (!assets || !assets->hasJsonAsset("scenes", sceneName))
        throw LoadError("scene \"" + sceneName + "\"", "", "missing scene (no file scenes/" + sceneName + ".json)");
    loadSceneData(scene, assets->jsonAsset("scenes", sceneName), assets->jsonAssetPath("scenes", sceneName).string());
}

namespace {
// Copies src and then its children, and records each pair in map. Component fields are only
// written to JSON here; pending carries that JSON to copyTree, which reads it once all the objects
// exist.
SceneObject& copyObject(Scene& scene, const SceneObject& src, SceneObject* parent, LoadContext& ctx,
                        std::unordered_map<const SceneObject*, SceneObject*>& map,
                        std::vector<std::pair<Component*, json>>& pending) {
    SceneObject& o = scene.createObject(src.name(), parent);
    map[&src] = &o;
    o.setTag(src.tag());
    o.setLayer(src.layer());
    o.setActive(src.activeSelf());
    o.setTemplateName(src.templateName());
    // Local values suit a copied child, whose parent is a copy too; copyTree corrects the top
    // object when it is given no parent.
    o.transform().setLocalPosition(src.transform().localPosition());
    o.transform().setLocalRotation(src.transform().localRotation());
    o.transform().setLocalScale(src.transform().localScale());
    for (std::size_t i = 0; i < src.componentCount(); ++i) {
        Component& sc = src.component(i);
        if (sc.destroyed()) continue;
        auto c = ComponentRegistry::instance().create(sc.typeName());
        if (!c) {
            logLine("copy of \"" + src.name() + "\": component type " + sc.typeName() + " is not registered, left out");
            continue;
        }
        JsonFieldWriter writer(true);
        sc.fields(writer);
        Component& added = o.addComponent(std::move(c));
        added.setEnabled(sc.enabled());
        pending.emplace_back(&added, std::move(writer.result()));
    }
    // Children waiting to be destroyed are left out, as destroyed components are above.
    for (std::size_t i = 0; i < src.childCount(); ++i)
        if (!src.child(i)->destroyPending()) copyObject(scene, *src.child(i), &o, ctx, map, pending);
    return o;
}
}  // namespace

SceneObject& SceneLoader::copyTree(Scene& scene, const SceneObject& original, SceneObject* parent) {
    LoadContext ctx;
    ctx.file = "copy of " + original.path();
    ctx.assets = scene.context().assets;
    std::unordered_map<const SceneObject*, SceneObject*> map;
    // An object in the tree maps to its copy, others to themselves: if B under A points at A, the
    // new B points at the new A, while a pointer to C outside the tree still points at C. The map
    // is held by reference and is full before references are resolved.
    ctx.remap = [&map](SceneObject* o) {
        auto it = map.find(o);
        return it == map.end() ? o : it->second;
    };
    std::vector<std::pair<Component*, json>> pending;
    scene.suspendActivation();
    SceneObject& root = copyObject(scene, original, parent, ctx, map, pending);
    root.setName(original.name() + "(Clone)");
    // At the root, local and world pose are the same, so the world pose is set. An original at
    // local x = 2 under an unrotated, unscaled parent at x = 10 was copied as 2 and moves to 12
    // here. With a parent given, the local values count from that parent.
    if (!parent) {
        root.transform().setPosition(original.transform().position());
        root.transform().setRotation(original.transform().rotation());
    }
    ctx.scopeRoot = &root;
    for (auto& [c, data] : pending) {
        JsonFieldReader reader(data, "", ctx, {});
        c->fields(reader);
    }
    resolveReferences(scene, ctx);
    scene.resumeActivation(root);
    return root;
}

}  // namespace engine
