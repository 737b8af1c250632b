/*
 * Turns the content manifest's "slices" object into a table of nine-slice borders by picture name.
 * A manifest without that key gives an empty table, but one malformed entry throws a LoadError
 * with its JSON path, so the caller gets the full table or none.
 */
#include "engine/assets/picture_slice.h"

#include "engine/scene/load_error.h"

namespace engine {

std::unordered_map<std::string, PictureSlice> readPictureSlices(const nlohmann::json& manifest, const std::string& file) {
    std::unordered_map<std::string, PictureSlice> out;
    if (!manifest.is_object() || !manifest.contains("slices")) return out;
    const nlohmann::json& slices = manifest["slices"];
    if (!slices.is_object()) throw LoadError(file, "/slices", "expected an object of nine-slice pictures by name");
    for (const auto& [name, entry] : slices.items()) {
        const std::string where = "/slices/" + name;
        auto whole = [&](const nlohmann::json& v, int lo) {
            // The type test must come first, as get() throws on a non-number. The 8192 cap keeps
            // the border sums below well inside int.
            return v.is_number_integer() && v.get<long long>() >= lo && v.get<long long>() <= 8192;
        };
        // Presence is tested before any [] because the manifest is const, where looking up a
        // missing key is undefined.
        if (!entry.is_object() || !entry.contains("width") || !entry.contains("height") || !entry.contains("slice") ||
            !whole(entry["width"], 1) || !whole(entry["height"], 1) || !entry["slice"].is_array() ||
            entry["slice"].size() != 4)
            throw LoadError(file, where, "expected {\"width\": W, \"height\": H, \"slice\": [left, top, right, bottom]}");
        for (const auto& v : entry["slice"])
            if (!whole(v, 0)) throw LoadError(file, where + "/slice", "expected four whole numbers of pixels");
        PictureSlice s;
        s.width = entry["width"].get<int>();
        s.height = entry["height"].get<int>();
        s.left = entry["slice"][0].get<int>();
        s.top = entry["slice"][1].get<int>();
        s.right = entry["slice"][2].get<int>();
        s.bottom = entry["slice"][3].get<int>();
        // Borders may meet exactly: width 64 takes 32 + 32, while 40 + 30 = 70 is refused.
        if (s.left + s.right > s.width || s.top + s.bottom > s.height)
            throw LoadError(file, where + "/slice", "the borders are larger than the picture");
        out.emplace(name, s);
    }
    return out;
}

}  // namespace engine
