/*
 * Collects the problems found in the game's data. A process-wide registry holds named check
 * functions, and runAll passes one problem list first through the built-in scene and template
 * check, then through the registered ones. Problems are appended rather than thrown, so a bad file
 * or a throwing check doesn't hide what the others find. The scene check uses the same SceneLoader
 * path for scenes and templates, and learns of asset names through a callback on the LoadContext.
 */
#include "engine/assets/asset_checks.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_loader.h"

namespace fs = std::filesystem;

namespace engine {

// Built on first use, so registrations made from static initialisers in other source files find it
// ready whatever order they run in.
AssetChecks& AssetChecks::instance() {
    static AssetChecks checks;
    return checks;
}

// Returns true only so that ENGINE_ASSET_CHECK has a value to initialise its static with. Sorting
// at each add makes the run order independent of static initialisation order; a repeated name is
// kept and runs too.
bool AssetChecks::add(std::string name, AssetCheck check) {
    checks_.emplace_back(std::move(name), std::move(check));
    std::sort(checks_.begin(), checks_.end(), [](auto& a, auto& b) { return a.first < b.first; });
    return true;
}

std::vector<std::string> AssetChecks::names() const {
    std::vector<std::string> out;
    for (auto& [n, c] : checks_) out.push_back(n);
    return out;
}

AssetProblems AssetChecks::runAll(const AssetLibrary& assets) const {
    AssetProblems problems;
    checkScenesAndTemplates(assets, problems);
    for (auto& [name, check] : checks_) {
        try {
            check(assets, problems);
        } catch (const LoadError& e) {
            // A LoadError knows its file and JSON path; for other exceptions the check's name
            // stands in the file column. Problems the check added before throwing stay in the
            // list.
            problems.push_back({e.file(), e.jsonPath(), e.what()});
        } catch (const std::exception& e) {
            problems.push_back({name, "", e.what()});
        }
    }
    return problems;
}

namespace {
const char* kindName(AssetKind k) {
    switch (k) {
        case AssetKind::Texture: return "texture";
        case AssetKind::Sound: return "sound";
        case AssetKind::Music: return "music";
        case AssetKind::Clip: return "clip";
        case AssetKind::Font: return "font";
        case AssetKind::Template: return "template";
        default: return "asset";
    }
}
}  // namespace

void forEachSceneObject(const AssetLibrary& assets,
                        const std::function<void(const nlohmann::json&, const std::string&, const std::string&)>& visit) {
    const fs::path scenes = assets.assetsDir() / "scenes";
    std::error_code ec;
    if (!fs::is_directory(scenes, ec)) return;
    for (auto& e : fs::directory_iterator(scenes, ec)) {
        if (e.path().extension() != ".json") continue;
        nlohmann::json data;
        try {
            data = AssetLibrary::readJson(e.path());
        } catch (const LoadError&) {
            continue;
        }
        // contains() comes before the [] lookup because [] on a non-const object would insert a
        // missing key.
        if (!data.is_object() || !data.contains("objects") || !data["objects"].is_array()) continue;
        for (std::size_t i = 0; i < data["objects"].size(); ++i)
            visit(data["objects"][i], e.path().string(), "/objects/" + std::to_string(i));
    }
}

void checkScenesAndTemplates(const AssetLibrary& assets, AssetProblems& problems) {
    EngineContext ctx;
    // The context holds a non-const pointer, hence the cast. No other service is set on it here.
    ctx.assets = const_cast<AssetLibrary*>(&assets);
    Scene scratch(ctx, "asset-check");
    auto checkNames = [&](LoadContext& lc) {
        // Reports a missing name and returns, so one load can list several of them. The callback
        // holds lc by reference and must not outlive it.
        lc.onAsset = [&assets, &problems, &lc](AssetKind kind, const std::string& name, const std::string& path) {
            if (!assets.hasContent(kind, name))
                problems.push_back({lc.file, path, std::string("missing ") + kindName(kind) + " \"" + name + "\""});
        };
    };
    // Scenes: built whole, with their references.
    std::error_code ec;
    const fs::path scenes = assets.assetsDir() / "scenes";
    if (fs::is_directory(scenes, ec)) {
        for (auto& e : fs::directory_iterator(scenes)) {
            if (e.path().extension() != ".json") continue;
            try {
                const auto data = AssetLibrary::readJson(e.path());
                LoadContext lc;
                lc.file = e.path().string();
                checkNames(lc);
                SceneLoader::checkData(scratch, data, lc, true);
            } catch (const LoadError& err) {
                problems.push_back({err.file(), err.jsonPath(), err.what()});
            }
        }
    }
    // Each template gets its own LoadContext and try block, so a load error ends the check of that
    // template alone.
    for (auto& name : assets.templateNames()) {
        try {
            LoadContext lc;
            lc.file = assets.templateFile(name);
            checkNames(lc);
            SceneLoader::checkData(scratch, assets.templateData(name), lc, false);
        } catch (const LoadError& err) {
            problems.push_back({err.file(), err.jsonPath(), err.what()});
        }
    }
}

}  // namespace engine
