// The level catalogue read from its folder: one of its files (picked by the first byte) is replaced by the rest
// of the input. A broken catalogue must be refused with a LevelDataError naming the file and place.
#include <filesystem>

#include "engine/scene/load_error.h"
#include "fuzz_input.h"
#include "game/core/levels_details.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static const fs::path dir = [] {
        const fs::path d = fuzz::scratchDir() / "levels";
        fs::create_directories(d);
        for (auto& e : fs::directory_iterator(fs::path(STREET_ASSETS_DIR) / "levels"))
            if (e.path().extension() == ".json") fs::copy_file(e.path(), d / e.path().filename(), fs::copy_options::overwrite_existing);
        return d;
    }();
    static const char* files[] = {"packs.json", "coins.json", "collectable_points.json", "sa_pack1.json",
                                  "wi_pack2.json", "india_pack3.json"};
    const fs::path file = dir / files[data[0] % std::size(files)];
    const fs::path shipped = fs::path(STREET_ASSETS_DIR) / "levels" / file.filename();
    fuzz::writeFile(file, fuzz::text(data + 1, size - 1));
    try {
        game::loadLevelCatalogue(dir);
    } catch (const engine::LoadError&) {
    }
    fs::copy_file(shipped, file, fs::copy_options::overwrite_existing);
    return 0;
}
