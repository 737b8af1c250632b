// The art folder's size sidecars (<name>.svg.json beside <name>.svg): read by the texture build, so checked here
// with the same rules, each problem naming the file and the key. A nine-slice's borders are checked against the
// size the picture renders at (the drawing's own size, or the sidecar's); the build checks that its middle is
// uniform.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/load_error.h"

namespace engine {

namespace {

// One attribute of the drawing's <svg> element as a number of pixels (0 when missing or not in px).
double svgLength(const std::string& tag, const char* attribute) {
    const std::regex re(std::string("\\s") + attribute + "\\s*=\\s*[\"']\\s*([0-9.]+)\\s*(px)?\\s*[\"']");
    std::smatch m;
    return std::regex_search(tag, m, re) ? std::atof(m[1].str().c_str()) : 0.0;
}

// The size the drawing renders at by itself: its width and height, or its viewBox; {0, 0} when unknown.
std::pair<double, double> svgSize(const std::string& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    const auto start = all.find("<svg");
    if (start == std::string::npos) return {0, 0};
    const std::string tag = all.substr(start, all.find('>', start) - start);
    double w = svgLength(tag, "width"), h = svgLength(tag, "height");
    std::smatch m;
    if ((w <= 0 || h <= 0) && std::regex_search(tag, m, std::regex(R"(viewBox\s*=\s*["']\s*[-0-9.]+[\s,]+[-0-9.]+[\s,]+([0-9.]+)[\s,]+([0-9.]+))"))) {
        w = std::atof(m[1].str().c_str());
        h = std::atof(m[2].str().c_str());
    }
    return {w, h};
}

void checkSlice(const nlohmann::json& j, const std::string& svg, const std::function<void(const std::string&, const std::string&)>& problem) {
    const nlohmann::json& s = j["slice"];
    if (!s.is_array() || s.size() != 4 ||
        std::any_of(s.begin(), s.end(), [](const nlohmann::json& v) { return !v.is_number_integer() || v.get<long long>() < 0 || v.get<long long>() > 8192; }))
        return problem("/slice", "expected [left, top, right, bottom], whole numbers of pixels from 0");
    auto [w, h] = svgSize(svg);
    if (w <= 0 || h <= 0) return;  // the build names a drawing it cannot size
    // The sidecar's size, as the build renders it: one side given, the other follows; both, fitted inside.
    const bool hasW = j.contains("width") && j["width"].is_number_integer(), hasH = j.contains("height") && j["height"].is_number_integer();
    const double scale = hasW && hasH ? std::min(j["width"].get<double>() / w, j["height"].get<double>() / h)
                         : hasW      ? j["width"].get<double>() / w
                         : hasH      ? j["height"].get<double>() / h
                                     : 1.0;
    const long long width = std::llround(w * scale), height = std::llround(h * scale);
    const long long l = s[0], t = s[1], r = s[2], b = s[3];
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    if (l + r > width) problem("/slice", "left + right is wider than the " + size + " picture");
    else if (t + b > height) problem("/slice", "top + bottom is taller than the " + size + " picture");
    else if (l + r == width && t + b == height) problem("/slice", "the borders fill the " + size + " picture: nothing to stretch");
}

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
    if (!j.is_object() || j.empty())
        return problem("", "expected an object with \"width\", \"height\" and/or \"slice\"");
    for (auto& [key, value] : j.items()) {
        if (key == "slice") {
            checkSlice(j, svg, problem);
            continue;
        }
        if (key != "width" && key != "height") {
            problem("/" + key, "unknown key (only \"width\", \"height\" and \"slice\")");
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
