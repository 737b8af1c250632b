/*
 * Turns asset names into files and parsed JSON. The template index, JSON cache, layer table and
 * slice table are filled on first need in mutable members, so a const lookup may still write to
 * the object. Names used to build a path go through safeName first, while template names are only
 * looked up in the index. Parsed data is handed out by reference into the cache, whose map nodes
 * stay put as entries are added.
 */
#include "engine/assets/asset_library.h"

#include <fstream>
#include <sstream>

#include "engine/app/log.h"
#include "engine/scene/load_error.h"

namespace fs = std::filesystem;

namespace engine {

AssetLibrary::AssetLibrary(fs::path assetsDir, fs::path contentDir)
    : assetsDir_(std::move(assetsDir)), contentDir_(std::move(contentDir)) {}

// Before the index exists the directory is only remembered, and hasTemplate scans it later;
// afterwards it is scanned at once. Both ways it comes after the earlier directories, which is
// what lets its names win.
void AssetLibrary::addTemplateDir(const fs::path& dir) {
    extraTemplateDirs_.push_back(dir);
    if (indexed_) indexTemplates(dir);
}

void AssetLibrary::indexTemplates(const fs::path& dir) const {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return;
    for (auto& e : fs::recursive_directory_iterator(dir, ec)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        // The key is the bare stem, without sub-folders: templates/ui/button.json is "button".
        // Assignment, not emplace, lets a later directory replace an earlier entry.
        templateFiles_[e.path().stem().string()] = e.path();
    }
}

bool AssetLibrary::hasTemplate(const std::string& name) const {
    if (!indexed_) {
        indexed_ = true;
        // The order sets precedence: screens override templates, and added directories override
        // both.
        indexTemplates(assetsDir_ / "templates");
        indexTemplates(assetsDir_ / "screens");
        for (auto& d : extraTemplateDirs_) indexTemplates(d);
    }
    return templateFiles_.count(name) != 0;
}

std::vector<std::string> AssetLibrary::templateNames() const {
    // Called only to make sure the index is built; the answer is not used.
    hasTemplate("");
    std::vector<std::string> out;
    for (auto& [n, p] : templateFiles_) out.push_back(n);
    return out;
}

std::string AssetLibrary::templateFile(const std::string& name) const {
    if (!hasTemplate(name)) return {};
    return templateFiles_.at(name).string();
}

const nlohmann::json& AssetLibrary::templateData(const std::string& name) const {
    if (!hasTemplate(name)) throw LoadError("template \"" + name + "\"", "", "missing template (no file " + name + ".json under templates/ or screens/)");
    const fs::path& file = templateFiles_.at(name);
    // Keyed by file path rather than template name, so a name that a later directory redirects to
    // another file doesn't get the old file's data. A failed parse throws before anything is
    // stored.
    auto it = cache_.find(file.string());
    if (it == cache_.end()) it = cache_.emplace(file.string(), readJson(file)).first;
    return it->second;
}

namespace {
// Names come from data and the command line: they may use sub-folders, never leave the assets folder.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    // Compares whole path parts, so "a/../b" is refused while "a..b" passes.
    for (auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}
}  // namespace

fs::path AssetLibrary::jsonAssetPath(const std::string& folder, const std::string& name) const {
    if (!safeName(name)) throw LoadError(folder + " \"" + name + "\"", "", "not a valid name (names stay inside the assets folder)");
    // Appends the extension instead of replacing one, so a name with a dot keeps it: "boss.v2"
    // becomes "boss.v2.json".
    return assetsDir_ / folder / (name + ".json");
}

bool AssetLibrary::hasJsonAsset(const std::string& folder, const std::string& name) const {
    // Tested here first because jsonAssetPath throws on a bad name, and this query answers false
    // instead.
    if (!safeName(name)) return false;
    std::error_code ec;
    return fs::is_regular_file(jsonAssetPath(folder, name), ec);
}

const nlohmann::json& AssetLibrary::jsonAsset(const std::string& folder, const std::string& name) const {
    const fs::path file = jsonAssetPath(folder, name);
    // The cache is consulted before the disk, so a file already parsed is served without checking
    // that it still exists.
    auto it = cache_.find(file.string());
    if (it != cache_.end()) return it->second;
    if (!hasJsonAsset(folder, name)) throw LoadError(file.string(), "", "no such file (" + folder + " \"" + name + "\")");
    return cache_.emplace(file.string(), readJson(file)).first->second;
}

nlohmann::json AssetLibrary::readJson(const fs::path& file) {
    std::ifstream in(file);
    if (!in) throw LoadError(file.string(), "", "cannot open file");
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // Turn the byte offset into a line and column a person can find.
        std::size_t line = 1, col = 1;
        // The reported byte can lie past the end when the text stops too early, hence the second
        // bound.
        for (std::size_t i = 0; i < e.byte && i < text.size(); ++i) {
            if (text[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        throw LoadError(file.string(), "", "malformed JSON at line " + std::to_string(line) + ", column " +
                                               std::to_string(col));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for any value ("1e99999"): well-formed text, but not data the game can hold.
        throw LoadError(file.string(), "", std::string("unreadable JSON: ") + e.what());
    }
}

// Resolves a name to an existing file, trying extensions in list order: with both hit.ogg and
// hit.wav present, the .ogg is returned. Clips and templates are authored JSON, so they resolve
// under the assets side instead of the content folder.
fs::path AssetLibrary::contentPath(AssetKind kind, const std::string& name) const {
    if (!safeName(name)) return {};
    static const std::vector<std::string> texExt{".png"}, soundExt{".ogg", ".wav"}, fontExt{".ttf", ".otf"};
    const char* folder = nullptr;
    const std::vector<std::string>* exts = nullptr;
    switch (kind) {
        case AssetKind::Texture: folder = "textures"; exts = &texExt; break;
        case AssetKind::Sound: folder = "sounds"; exts = &soundExt; break;
        case AssetKind::Music: folder = "music"; exts = &soundExt; break;
        case AssetKind::Font: folder = "fonts"; exts = &fontExt; break;
        case AssetKind::Clip: {
            fs::path p = jsonAssetPath("clips", name);
            return hasJsonAsset("clips", name) ? p : fs::path{};
        }
        case AssetKind::Template: return hasTemplate(name) ? fs::path(templateFile(name)) : fs::path{};
        case AssetKind::None: return {};
    }
    std::error_code ec;
    for (auto& ext : *exts) {
        fs::path p = contentDir_ / folder / (name + ext);
        if (fs::is_regular_file(p, ec)) return p;
    }
    // An audio source may play a tune as its clip: sounds are looked for among the music too.
    if (kind == AssetKind::Sound) return contentPath(AssetKind::Music, name);
    return {};
}

const PictureSlice* AssetLibrary::pictureSlice(const std::string& name) const {
    if (!slicesLoaded_) {
        // Set before reading, so a bad or absent manifest is tried once and not again at each
        // lookup. On an error slices_ stays empty as a whole, since the assignment is never
        // reached.
        slicesLoaded_ = true;
        const fs::path file = contentDir_ / "manifest.json";
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) {
            try {
                slices_ = readPictureSlices(readJson(file), file.string());
            } catch (const LoadError& e) {
                logLine(std::string("assets: ") + e.what() + "; nine-slice pictures will draw wrongly");
            }
        }
    }
    if (slices_.empty()) return nullptr;
    auto it = slices_.find(name);
    // Points into slices_, which is not refilled after the first call, so the pointer holds for
    // the library's lifetime.
    return it == slices_.end() ? nullptr : &it->second;
}

int AssetLibrary::layerByName(const std::string& name) const {
    if (!layersLoaded_) {
        layersLoaded_ = true;
        layers_ = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
        std::error_code ec;
        const fs::path file = assetsDir_ / "layers.json";
        if (fs::is_regular_file(file, ec)) {
            auto j = readJson(file);
            for (auto& [k, v] : j.items()) {
                if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31)
                    throw LoadError(file.string(), "/" + k, "expected a layer number 0-31");
                // The file can add names or renumber a default: {"UI": 6} replaces 5. Two names
                // may share a number.
                layers_[k] = v.get<int>();
            }
        }
    }
    auto it = layers_.find(name);
    // Layer 0 is a real layer, so unknown names give -1 and callers must not test for zero.
    return it == layers_.end() ? -1 : it->second;
}

}  // namespace engine
