/*
 * Resolves font names to faces and keeps each result in one map, so a name is loaded at most once.
 * font() serves the per-frame lookups and passes only a first request on to shared(), which loads
 * the face or falls back to the estimate.
 */
#include "engine/ui/font_library.h"

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"

namespace engine {

const Font& FontLibrary::font(const std::string& name) {
    // Asked for every text of every frame: a found font is looked up without copying its name.
    const std::string_view key = name.empty() ? std::string_view(kDefaultFont) : std::string_view(name);
    if (auto it = fonts_.find(key); it != fonts_.end()) return *it->second;
    return *shared(name);
}

std::shared_ptr<const Font> FontLibrary::shared(const std::string& requested) {
    const std::string name = requested.empty() ? kDefaultFont : requested;
    if (auto it = fonts_.find(name); it != fonts_.end()) return it->second;
    std::shared_ptr<const Font> font;
    const auto path = assets_ ? assets_->contentPath(AssetKind::Font, name) : std::filesystem::path{};
    std::string error = "no such font in the content";
    if (!path.empty()) font = Font::load(name, path, error);
    if (!font) {
        logLine("ui: font \"" + name + "\": " + error + "; texts are measured with a fixed-width estimate");
        font = Font::estimate(name);
    }
    // The estimate is stored like a loaded face, so a missing file is tried and logged once per
    // name.
    fonts_[name] = font;
    return font;
}

}  // namespace engine
