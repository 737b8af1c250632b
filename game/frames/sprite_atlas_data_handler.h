#pragma once
// A sprite atlas: one texture holding many frames, and the table that maps a frame's name to its rectangle.
// Both are made by the content build from the SVG art (assets/atlases/<name>.json -> textures/<name>.png and
// atlases/<name>.json, see assets/atlases/README.md); `_spriteAtlastextAsset` names the atlas.
#include <map>
#include <optional>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"

namespace game {

/// One frame of an atlas: its rectangle in the atlas image, in pixels from the left and bottom edges.
struct LoadedSpriteDataParams {
    std::string _filename;
    int _iLeftPixel = 0, _iBottomPixel = 0, _iWidth = 0, _iHeight = 0;
};

class SpriteAtlasDataHandler : public engine::Component {
public:
    std::string _spriteAtlastextAsset;  ///< the atlas name (its texture has the same name)

    /// The frame named `strfilename`, or nothing (also when the atlas could not be read).
    std::optional<LoadedSpriteDataParams> getLoadedSpriteData(const std::string& strfilename);
    /// The frame's rectangle in texture units (offset x, y, width, height); nothing when it is not in the atlas.
    std::optional<engine::Vec4> textureRect(const std::string& frameName);
    /// The atlas texture's name; empty when the atlas could not be read.
    std::string textureName();
    /// Whether the atlas was read (it is read on first use).
    bool available();

    /// Reads the built frame table of atlas `filename`; false (with a log line) when it is missing or bad.
    bool Parse(const std::string& filename);
    /// Reads a frame table from its text; false (with a log line) when it is not one.
    bool ParseWithLightWeightParser(const std::string& readText);
    /// Adds one frame from its table entry ([left, bottom, width, height] as JSON text).
    bool ConvertAndAddToSpriteParamsList(const std::string& strFileName, const std::string& strContentParams);

    void fields(engine::Fields& f) override;

private:
    void ensureLoaded();
    bool loaded_ = false, ok_ = false;
    std::string texture_;
    int width_ = 0, height_ = 0;
    std::map<std::string, LoadedSpriteDataParams> frames_;
};

}  // namespace game
