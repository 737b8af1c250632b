/*
 * Loads a JSON frame table on first use and answers lookups by frame name, in pixels or in texture
 * units. A lookup goes through ensureLoaded to Parse, which finds the file and hands its text to
 * ParseWithLightWeightParser, which passes each entry to ConvertAndAddToSpriteParamsList. ok_ is
 * set only after every entry has passed, so a table is taken whole or not at all.
 */
#include "game/frames/sprite_atlas_data_handler.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/app/log.h"
#include "engine/assets/asset_library.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"

namespace game {

ENGINE_COMPONENT(SpriteAtlasDataHandler);

void SpriteAtlasDataHandler::fields(engine::Fields& f) { f("_spriteAtlastextAsset", _spriteAtlastextAsset); }

void SpriteAtlasDataHandler::ensureLoaded() {
    if (loaded_) return;
    // Set before the read, so a missing or bad file is tried and logged once and not again at
    // every lookup.
    loaded_ = true;
    Parse(_spriteAtlastextAsset);
}

bool SpriteAtlasDataHandler::available() {
    ensureLoaded();
    return ok_;
}

bool SpriteAtlasDataHandler::Parse(const std::string& filename) {
    const engine::AssetLibrary* assets = context().assets;
    // This early return and the next leave frames_ and ok_ as they were; only the text parser
    // clears them.
    if (!assets || filename.empty()) {
        engine::logLine("Sprite atlas \"" + filename + "\": no content to read it from");
        return false;
    }
    const auto file = assets->contentDir() / "atlases" / (filename + ".json");
    std::ifstream in(file);
    if (!in) {
        engine::logLine("Sprite atlas \"" + filename + "\": " + file.string() + " is missing");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseWithLightWeightParser(text.str());
}

bool SpriteAtlasDataHandler::ParseWithLightWeightParser(const std::string& readText) {
    // A table given as text replaces whatever the atlas would have read from the content.
    loaded_ = true;
    ok_ = false;
    frames_.clear();
    try {
        const nlohmann::json table = nlohmann::json::parse(readText);
        texture_ = table.at("texture").get<std::string>();
        width_ = table.at("width").get<int>();
        height_ = table.at("height").get<int>();
        // Has to come before the loop: the frames are checked against this size, and textureRect
        // divides by it.
        if (width_ <= 0 || height_ <= 0) throw std::runtime_error("the image size is not positive");
        for (const auto& [name, rect] : table.at("frames").items())
            if (!ConvertAndAddToSpriteParamsList(name, rect.dump())) {
                // One bad frame rejects the table, so the frames already added go too.
                frames_.clear();
                return false;
            }
    } catch (const std::exception& e) {
        // Malformed JSON, a missing key and a value of the wrong type all arrive here as
        // exceptions.
        engine::logLine("Sprite atlas \"" + _spriteAtlastextAsset + "\": not a frame table (" + e.what() + ")");
        frames_.clear();
        return false;
    }
    ok_ = true;
    return true;
}

bool SpriteAtlasDataHandler::ConvertAndAddToSpriteParamsList(const std::string& strFileName,
                                                            const std::string& strContentParams) {
    // With exceptions off, malformed text gives a discarded value, which is not an array and so
    // fails the next test.
    nlohmann::json rect = nlohmann::json::parse(strContentParams, nullptr, false);
    if (!rect.is_array() || rect.size() != 4 || !std::all_of(rect.begin(), rect.end(), [](auto& v) { return v.is_number_integer(); })) {
        engine::logLine("Sprite atlas \"" + _spriteAtlastextAsset + "\": frame \"" + strFileName +
                        "\" needs [left, bottom, width, height] in whole pixels");
        return false;
    }
    LoadedSpriteDataParams p{strFileName, rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
    // A frame may touch the image edge: in an image 256 wide, left 192 with width 64 passes, while
    // left 193 fails. As long as no table has set a size, the upper limits are skipped.
    if (p._iWidth <= 0 || p._iHeight <= 0 || p._iLeftPixel < 0 || p._iBottomPixel < 0 ||
        (width_ > 0 && p._iLeftPixel + p._iWidth > width_) || (height_ > 0 && p._iBottomPixel + p._iHeight > height_)) {
        engine::logLine("Sprite atlas \"" + _spriteAtlastextAsset + "\": frame \"" + strFileName + "\" lies outside the image");
        return false;
    }
    frames_[strFileName] = p;
    return true;
}

std::optional<LoadedSpriteDataParams> SpriteAtlasDataHandler::getLoadedSpriteData(const std::string& strfilename) {
    ensureLoaded();
    auto it = frames_.find(strfilename);
    if (it == frames_.end()) return std::nullopt;
    return it->second;
}

std::optional<engine::Vec4> SpriteAtlasDataHandler::textureRect(const std::string& frameName) {
    auto p = getLoadedSpriteData(frameName);
    if (!p) return std::nullopt;
    // Converted to float first, since whole-number division would drop the fraction. In a 256 by
    // 128 image, the frame [64, 0, 32, 32] becomes (0.25, 0, 0.125, 0.25).
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    return engine::Vec4{p->_iLeftPixel / w, p->_iBottomPixel / h, p->_iWidth / w, p->_iHeight / h};
}

std::string SpriteAtlasDataHandler::textureName() {
    ensureLoaded();
    // texture_ may already be filled from a table that was rejected further on, so ok_ decides.
    return ok_ ? texture_ : std::string();
}

}  // namespace game
