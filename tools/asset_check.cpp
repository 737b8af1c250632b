// asset-check [DIR]: loads every scene, template, screen, clip and level under DIR (default: the game's
// assets) through the game's own loaders, and proves every texture, sound, clip and font they name exists in
// the built content. Exits non-zero naming each bad file and JSON path.
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "engine/app/data_paths.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"

int main(int argc, char** argv) {
    const engine::DataPaths data = engine::locateDataPaths();
    std::filesystem::path dir = argc > 1 ? std::filesystem::path(argv[1]) : data.assets;
    std::filesystem::path content = argc > 2 ? std::filesystem::path(argv[2]) : data.content;
    if (argc > 1 && std::string(argv[1]) == "--help") {
        std::cout << "usage: asset-check [ASSETS_DIR [CONTENT_DIR]]\n";
        return 0;
    }
    if (!std::filesystem::is_directory(dir)) {
        std::cerr << "asset-check: " << dir.string() << " is not a directory\n";
        return 2;
    }
    engine::AssetLibrary assets(dir, content);
    const auto problems = engine::AssetChecks::instance().runAll(assets);
    for (auto& p : problems) {
        std::string msg = p.problem;
        // LoadError messages already start with the file and path.
        if (msg.rfind(p.file, 0) != 0) msg = p.file + ": " + (p.path.empty() ? "" : p.path + ": ") + msg;
        std::cerr << "asset-check: " << msg << "\n";
    }
    if (!problems.empty()) {
        std::cerr << "asset-check: " << problems.size() << " problem(s) in " << dir.string() << "\n";
        return 1;
    }
    std::cout << "asset-check: " << dir.string() << " is good\n";
    return 0;
}
