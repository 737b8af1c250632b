#pragma once
// The asset checker's rules. Each module that owns a kind of data registers a check once:
//   ENGINE_ASSET_CHECK(levels, [](const AssetLibrary& a, AssetProblems& p) { ... });
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class AssetLibrary;

struct AssetProblem {
    std::string file;
    std::string path;  ///< JSON path inside the file (may be empty)
    std::string problem;
};
using AssetProblems = std::vector<AssetProblem>;
using AssetCheck = std::function<void(const AssetLibrary&, AssetProblems&)>;

class AssetChecks {
public:
    static AssetChecks& instance();
    bool add(std::string name, AssetCheck check);
    /// Runs every registered check (in name order); a check that throws is reported as a problem.
    AssetProblems runAll(const AssetLibrary& assets) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, AssetCheck>> checks_;
};

/// Calls `visit(object, file, path)` for each top-level object of every scene under assets/scenes/ (path
/// "/objects/N"). Scenes that do not parse are skipped: the scene check reports them.
void forEachSceneObject(const AssetLibrary& assets,
                        const std::function<void(const nlohmann::json& object, const std::string& file,
                                                 const std::string& path)>& visit);

/// Builds every scene and template without running any component hook; reports load errors and names of
/// textures, sounds, clips, fonts and templates that do not exist.
void checkScenesAndTemplates(const AssetLibrary& assets, AssetProblems& problems);

}  // namespace engine

#define ENGINE_ASSET_CHECK(name, fn) \
    [[maybe_unused]] static const bool engine_asset_check_##name = ::engine::AssetChecks::instance().add(#name, fn)
