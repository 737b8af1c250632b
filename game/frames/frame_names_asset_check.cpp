// The asset check for flip-book animations: an object that shows atlas frames (AnimationFrameHandler or
// SpriteData beside a SpriteAtlasDataHandler) must name a built atlas, and every frame it asks for, first frame
// and animation frames alike, must be in that atlas's frame table. A misspelt frame would otherwise only show
// as an empty picture and a log line in play.
#include <fstream>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace game {

namespace {

// Frame names of each built atlas, read once per check run (empty set with ok false: no such atlas).
struct AtlasTables {
    explicit AtlasTables(const engine::AssetLibrary& a) : assets(a) {}
    const engine::AssetLibrary& assets;
    std::map<std::string, std::pair<bool, std::set<std::string>>> byName;

    const std::pair<bool, std::set<std::string>>& table(const std::string& name) {
        auto it = byName.find(name);
        if (it != byName.end()) return it->second;
        std::pair<bool, std::set<std::string>> t{false, {}};
        std::ifstream in(assets.contentDir() / "atlases" / (name + ".json"));
        const json data = in ? json::parse(in, nullptr, false) : json();
        if (data.is_object() && data.contains("frames") && data["frames"].is_object()) {
            t.first = true;
            for (const auto& [frame, rect] : data["frames"].items()) t.second.insert(frame);
        }
        return byName.emplace(name, std::move(t)).first->second;
    }
};

std::string textOf(const json& c, const char* key) {
    auto it = c.find(key);
    return it != c.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void checkObject(AtlasTables& atlases, const json& o, const std::string& file, const std::string& path,
                 engine::AssetProblems& problems) {
    if (!o.is_object()) return;
    const json* comps = o.contains("components") && o["components"].is_array() ? &o["components"] : nullptr;
    std::string atlas;
    bool hasAtlas = false;
    if (comps)
        for (const json& c : *comps)
            if (c.is_object() && textOf(c, "type") == "SpriteAtlasDataHandler") {
                hasAtlas = true;
                atlas = textOf(c, "_spriteAtlastextAsset");
            }
    if (comps && hasAtlas) {
        const auto& table = atlases.table(atlas);
        const bool built = table.first;
        const std::set<std::string>& frames = table.second;  // a named reference: lambdas below capture it
        if (!built) problems.push_back({file, path, "no built sprite atlas named \"" + atlas + "\" (assets/atlases/)"});
        for (std::size_t i = 0; built && i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            const std::string type = textOf(c, "type");
            if (type != "AnimationFrameHandler" && type != "SpriteData") continue;
            const std::string at = path + "/components/" + std::to_string(i);
            auto need = [&](const std::string& frame, const std::string& where) {
                if (!frames.count(frame))
                    problems.push_back({file, where, "no frame \"" + frame + "\" in the sprite atlas \"" + atlas + "\""});
            };
            if (const std::string first = textOf(c, "_SpriteFrameName"); !first.empty()) need(first, at + "/_SpriteFrameName");
            if (!c.contains("_ArrAnimationdata") || !c["_ArrAnimationdata"].is_array()) continue;
            const json& anims = c["_ArrAnimationdata"];
            for (std::size_t a = 0; a < anims.size(); ++a) {
                const std::string where = at + "/_ArrAnimationdata/" + std::to_string(a);
                if (!anims[a].is_object()) continue;
                if (auto fps = anims[a].find("_fps"); fps != anims[a].end() && fps->is_number() && fps->get<double>() <= 0)
                    problems.push_back({file, where + "/_fps", "an animation needs a cycle longer than 0 (_fps above 0)"});
                if (!anims[a].contains("_frameNames") || !anims[a]["_frameNames"].is_array()) continue;
                const json& names = anims[a]["_frameNames"];
                if (names.empty()) problems.push_back({file, where + "/_frameNames", "an animation needs at least one frame"});
                for (std::size_t k = 0; k < names.size(); ++k)
                    if (names[k].is_string()) need(names[k].get<std::string>(), where + "/_frameNames/" + std::to_string(k));
            }
        }
    }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (std::size_t i = 0; i < kids->size(); ++i)
            checkObject(atlases, (*kids)[i], file, path + "/children/" + std::to_string(i), problems);
}

}  // namespace

ENGINE_ASSET_CHECK(sprite_atlas_frames, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    AtlasTables atlases{assets};
    for (const std::string& name : assets.templateNames()) {
        try {
            checkObject(atlases, assets.templateData(name), assets.templateFile(name), "", problems);
        } catch (const engine::LoadError&) {
            // a template that does not parse is reported by the scene and template check
        }
    }
    engine::forEachSceneObject(assets, [&](const json& object, const std::string& file, const std::string& path) {
        checkObject(atlases, object, file, path, problems);
    });
});

}  // namespace game
