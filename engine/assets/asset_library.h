#pragma once
// Finds authored data (JSON under assets/) and built content (textures, sounds, music, fonts under content/)
// by name. JSON files are parsed once and cached.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/picture_slice.h"
#include "engine/scene/fields.h"

namespace engine {

class AssetLibrary {
public:
    AssetLibrary(std::filesystem::path assetsDir, std::filesystem::path contentDir);

    const std::filesystem::path& assetsDir() const { return assetsDir_; }
    const std::filesystem::path& contentDir() const { return contentDir_; }

    /// Also look for templates in `dir` (test fixtures); names found there win over earlier ones.
    void addTemplateDir(const std::filesystem::path& dir);
    /// Template names come from file stems under assets/templates/ and assets/screens/ (recursively).
    bool hasTemplate(const std::string& name) const;
    /// Parsed template data; throws LoadError naming the template when it does not exist or does not parse.
    const nlohmann::json& templateData(const std::string& name) const;
    std::string templateFile(const std::string& name) const;
    std::vector<std::string> templateNames() const;

    /// A file under assets/<folder>/ named "<name>.json" (scenes, clips, levels...). Throws LoadError.
    const nlohmann::json& jsonAsset(const std::string& folder, const std::string& name) const;
    std::filesystem::path jsonAssetPath(const std::string& folder, const std::string& name) const;
    bool hasJsonAsset(const std::string& folder, const std::string& name) const;

    /// Reads and parses a JSON file; a parse error is a LoadError with the line and column.
    static nlohmann::json readJson(const std::filesystem::path& file);

    /// Built content: "<content>/textures/<name>.png", "sounds/<name>.ogg|.wav", "music/<name>.ogg", "fonts/<name>.*".
    /// Empty path when the file is not there.
    std::filesystem::path contentPath(AssetKind kind, const std::string& name) const;
    bool hasContent(AssetKind kind, const std::string& name) const { return !contentPath(kind, name).empty(); }

    /// The nine-slice table of a built texture (from the content manifest), or nullptr for a whole picture. A
    /// manifest that cannot be read logs one line and counts as having no slices.
    const PictureSlice* pictureSlice(const std::string& name) const;

    /// Layer numbers by name: the engine's defaults plus assets/layers.json ({"Ball": 8, ...}).
    int layerByName(const std::string& name) const;  // -1 when unknown

private:
    void indexTemplates(const std::filesystem::path& dir) const;

    std::filesystem::path assetsDir_, contentDir_;
    std::vector<std::filesystem::path> extraTemplateDirs_;
    mutable bool indexed_ = false;
    mutable std::map<std::string, std::filesystem::path> templateFiles_;
    mutable std::map<std::string, nlohmann::json> cache_;  // by file path
    mutable std::map<std::string, int> layers_;
    mutable bool layersLoaded_ = false;
    mutable bool slicesLoaded_ = false;
    mutable std::unordered_map<std::string, PictureSlice> slices_;
};

}  // namespace engine
