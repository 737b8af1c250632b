#pragma once
// Fonts by name from content/fonts, loaded once. A name with no font file logs one line and gets the
// fixed-width estimate, so texts still lay out (and hit-test) believably.
#include <map>
#include <memory>
#include <string>

#include "engine/ui/font.h"

namespace engine {

class AssetLibrary;

class FontLibrary {
public:
    /// `assets` may be null (every font is then the estimate).
    explicit FontLibrary(const AssetLibrary* assets) : assets_(assets) {}

    /// The font of that name (an empty name is the default, "LeagueSpartan-Bold").
    const Font& font(const std::string& name);
    std::shared_ptr<const Font> shared(const std::string& name);

    static constexpr const char* kDefaultFont = "LeagueSpartan-Bold";

private:
    const AssetLibrary* assets_;
    std::map<std::string, std::shared_ptr<const Font>, std::less<>> fonts_;
};

}  // namespace engine
