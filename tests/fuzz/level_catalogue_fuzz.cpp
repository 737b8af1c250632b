// The level catalogue read from its folder: one of its files (picked by the first byte) is replaced by the rest
// of the input. A broken catalogue must be refused with a LevelDataError naming the file and place.
#include <filesystem>
#include <iterator>
#include <map>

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
    static std::map<std::string, std::string> shipped;  // each file's shipped text, put back after the try
    const std::string name = files[data[0] % std::size(files)];
    if (!shipped.count(name)) {
        std::ifstream in(fs::path(STREET_ASSETS_DIR) / "levels" / name, std::ios::binary);
        shipped[name] = std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    fuzz::writeFile(dir / name, fuzz::text(data + 1, size - 1));
    try {
        game::loadLevelCatalogue(dir);
    } catch (const engine::LoadError&) {
    }
    fuzz::writeFile(dir / name, shipped[name]);
    return 0;
}
