#pragma once
// One picture holding every glyph drawn so far (all fonts, a few fixed sizes): coverage only, one byte a pixel
// (drawn as white with the coverage as alpha). The picture itself lives only on the GPU: the atlas places
// glyphs and hands their pixels to the renderer once, to copy into its texture.
// Texts of other sizes scale the nearest larger size. Glyphs are added on first use; when the sheet is full it
// grows once, then starts over (generation() changes, and cached text quads must be rebuilt).
#include <cstdint>
#include <unordered_map>

#include <vector>

#include "engine/scene/math.h"

namespace engine {

class Font;

class GlyphAtlas {
public:
    struct Entry {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  ///< quad around the pen on the baseline, pixels, y up
        Vec2 uv0{0.f}, uv1{0.f};               ///< v = 0 at the bottom of the picture
        float size = 0;                         ///< the size it was drawn at
        bool empty = true;                      ///< nothing to draw (spaces)
    };

    GlyphAtlas();
    /// The glyph at the atlas size nearest above `pixelSize`.
    const Entry& glyph(const Font& font, int glyphIndex, float pixelSize);
    static float atlasSizeFor(float pixelSize);

    /// A glyph's pixels at their place in the picture (x, y from its top left).
    struct Patch {
        int x = 0, y = 0, width = 0, height = 0;
        std::vector<std::uint8_t> coverage;  ///< width * height bytes, rows from the top down
    };

    /// The picture's side in pixels (it is square).
    int size() const { return size_; }
    /// The glyphs placed since the last call (since the last start-over, when there was one), handed over: the
    /// renderer copies them into its picture, which is all zeros when made (at each new generation()).
    std::vector<Patch> takePatches();
    /// Changes whenever the picture changes (new glyphs, or a start-over).
    unsigned version() const { return version_; }
    /// Changes when the layout changes (growth or restart): earlier entries are stale.
    unsigned generation() const { return generation_; }

private:
    struct Key {
        const Font* font;
        int glyph;
        int size;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            const std::uint64_t h = std::uint64_t(std::hash<const void*>()(k.font)) ^
                                    (std::uint64_t(k.glyph) * 2654435761u) ^ (std::uint64_t(k.size) << 40);
            // A 32-bit size_t (the web build) folds the high half in rather than dropping the size.
            if constexpr (sizeof(std::size_t) < sizeof(std::uint64_t)) return std::size_t(h ^ (h >> 32));
            return std::size_t(h);
        }
    };
    bool place(int w, int h, int& x, int& y);
    void restart(int size);

    int size_ = 0;
    std::vector<Patch> patches_;
    std::unordered_map<Key, Entry, KeyHash> entries_;
    int shelfX_ = 0, shelfY_ = 0, shelfH_ = 0;
    unsigned version_ = 1, generation_ = 1;
};

}  // namespace engine
