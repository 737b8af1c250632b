// Asset-check rule: every MeshCollider in a scene or template has a mesh to collide with.
#include <filesystem>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/physics/mesh_source.h"
#include "engine/scene/component_registry.h"

namespace engine {

namespace {

using nlohmann::json;

// A "shape" counts unless it is "none" or 0, the value of MeshShape::None. Failing that, a
// non-empty "vertices" array is enough.
bool givesMesh(const json& c) {
    if (auto s = c.find("shape"); s != c.end() && !(s->is_string() && *s == "none") && !(s->is_number() && *s == 0))
        return true;
    auto v = c.find("vertices");
    return v != c.end() && v->is_array() && !v->empty();
}

// The type name alone does not tell which interfaces a component implements, so a temporary
// instance is made and asked. A null result counts as no source.
bool isMeshSource(const std::string& type) {
    auto c = ComponentRegistry::instance().create(type);
    return c && dynamic_cast<MeshSource*>(c.get()) != nullptr;
}

// Adds one problem for each MeshCollider without a mesh, then descends into the children. The path
// grows with each level, for example "/objects/2/children/0/components/1".
void checkObject(const json& o, const std::string& path, const std::string& file, AssetProblems& problems) {
    if (!o.is_object()) return;
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array()) {
        bool source = false;
        // All components are looked at before any collider is judged, because a mesh source may be
        // listed after the collider that uses it.
        for (auto& c : *comps)
            if (c.is_object() && c.contains("type") && c["type"].is_string() && isMeshSource(c["type"].get<std::string>()))
                source = true;
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            // Reading "type" as json rather than as a string means a missing or non-string type
            // merely compares unequal instead of throwing.
            if (!c.is_object() || c.value("type", json()) != "MeshCollider" || givesMesh(c) || source) continue;
            problems.push_back({file, path + "/components/" + std::to_string(i),
                                "MeshCollider has no mesh: give \"shape\" (box, sphere, cylinder, capsule, cone, plane, "
                                "quad) or \"vertices\" and \"indices\", or put a mesh component on the object"});
        }
    }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
        for (std::size_t i = 0; i < ch->size(); ++i)
            checkObject((*ch)[i], path + "/children/" + std::to_string(i), file, problems);
}

void checkMeshColliders(const AssetLibrary& assets, AssetProblems& problems) {
    namespace fs = std::filesystem;
    // With an error code, is_directory returns false for a missing folder instead of throwing, so
    // a project without scenes still has its templates checked.
    std::error_code ec;
    const fs::path scenes = assets.assetsDir() / "scenes";
    if (fs::is_directory(scenes, ec))
        for (auto& e : fs::directory_iterator(scenes)) {
            if (e.path().extension() != ".json") continue;
            json data;
            try {
                data = AssetLibrary::readJson(e.path());
            } catch (const std::exception&) {
                continue;  // the scene loader check reports unreadable files
            }
            if (auto objs = data.find("objects"); objs != data.end() && objs->is_array())
                for (std::size_t i = 0; i < objs->size(); ++i)
                    checkObject((*objs)[i], "/objects/" + std::to_string(i), e.path().string(), problems);
        }
    // A template's data is itself the root object, so its paths start empty: "/components/0"
    // rather than "/objects/0/components/0".
    for (auto& name : assets.templateNames()) checkObject(assets.templateData(name), "", assets.templateFile(name), problems);
}

}  // namespace

ENGINE_ASSET_CHECK(mesh_colliders, checkMeshColliders);

}  // namespace engine
