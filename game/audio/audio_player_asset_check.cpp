// The asset check for the clip lists of the effect and music players in scenes and templates: every clip they
// name must be among the built sounds or music (the generic check cannot see inside plain lists of names).

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

using nlohmann::json;

namespace game {

namespace {

void checkObject(const engine::AssetLibrary& assets, const json& o, const std::string& file, const std::string& path,
                 engine::AssetProblems& problems) {
    if (!o.is_object()) return;
    if (auto comps = o.find("components"); comps != o.end() && comps->is_array()) {
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& c = (*comps)[i];
            if (!c.is_object() || !c.contains("type")) continue;
            const std::string type = c["type"].is_string() ? c["type"].get<std::string>() : "";
            const char* list = type == "SoundPlayer" ? "_ArrayClips" : type == "MusicPlayer" ? "_BGMusicArray" : nullptr;
            if (!list || !c.contains(list) || !c[list].is_array()) continue;
            const json& names = c[list];
            for (std::size_t k = 0; k < names.size(); ++k) {
                const std::string at = path + "/components/" + std::to_string(i) + "/" + list + "/" + std::to_string(k);
                if (!names[k].is_string()) continue;  // the loader reports the wrong type
                const std::string name = names[k].get<std::string>();
                if (!assets.hasContent(engine::AssetKind::Sound, name) && !assets.hasContent(engine::AssetKind::Music, name))
                    problems.push_back({file, at, "no sound or music named \"" + name + "\" in the built content"});
            }
        }
    }
    if (auto kids = o.find("children"); kids != o.end() && kids->is_array())
        for (std::size_t i = 0; i < kids->size(); ++i)
            checkObject(assets, (*kids)[i], file, path + "/children/" + std::to_string(i), problems);
}

}  // namespace

ENGINE_ASSET_CHECK(sound_player_clips, [](const engine::AssetLibrary& assets, engine::AssetProblems& problems) {
    for (const std::string& name : assets.templateNames()) {
        try {
            checkObject(assets, assets.templateData(name), assets.templateFile(name), "", problems);
        } catch (const engine::LoadError&) {
            // a template that does not parse is reported by the scene and template check
        }
    }
    engine::forEachSceneObject(assets, [&](const json& object, const std::string& file, const std::string& path) {
        checkObject(assets, object, file, path, problems);
    });
});

}  // namespace game
