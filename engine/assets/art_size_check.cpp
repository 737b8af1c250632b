// The art folder's size sidecars (<name>.svg.json beside <name>.svg): read by the texture build, so checked here
// with the same rules, each problem naming the file and the key.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

namespace engine {

namespace {

void checkSidecar(const std::filesystem::path& file, AssetProblems& problems) {
    const std::string name = file.string();
    auto problem = [&](const std::string& path, const std::string& what) { problems.push_back({name, path, what}); };
    const std::string svg = name.substr(0, name.size() - std::string(".json").size());
    if (!std::filesystem::exists(svg)) problem("", "no drawing " + std::filesystem::path(svg).filename().string() + " beside it");
    nlohmann::json j;
    try {
        j = AssetLibrary::readJson(file);
    } catch (const LoadError& e) {
        problems.push_back({name, e.jsonPath(), e.what()});
        return;
    }
    if (!j.is_object() || j.empty()) return problem("", "expected an object with \"width\" and/or \"height\"");
    for (auto& [key, value] : j.items()) {
        if (key != "width" && key != "height") {
            problem("/" + key, "unknown key (only \"width\" and \"height\")");
            continue;
        }
        if (!value.is_number_integer() || value.get<long long>() < 1 || value.get<long long>() > 8192)
            problem("/" + key, "expected a whole number of pixels from 1 to 8192");
    }
}

void checkArtSizes(const AssetLibrary& assets, AssetProblems& problems) {
    const auto art = assets.assetsDir() / "art";
    std::error_code ec;
    if (!std::filesystem::is_directory(art, ec)) return;
    for (auto it = std::filesystem::recursive_directory_iterator(art, ec); !ec && it != decltype(it){}; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (it->is_regular_file() && n.size() > 9 && n.compare(n.size() - 9, 9, ".svg.json") == 0)
            checkSidecar(it->path(), problems);
    }
}

}  // namespace

ENGINE_ASSET_CHECK(art_sizes, checkArtSizes);

}  // namespace engine
