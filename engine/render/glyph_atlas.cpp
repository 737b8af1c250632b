/*
 * Packs rasterised glyphs left to right in rows on a square sheet and remembers where each one
 * landed. A lookup by font, glyph and stepped size returns the stored entry, or rasterises, places
 * and queues the pixels as a patch for the renderer to take. When a glyph does not fit, the whole
 * layout is dropped, so entries hold only within one generation.
 */
#include "engine/render/glyph_atlas.h"

#include <algorithm>
#include <array>

#include "engine/ui/font.h"

namespace engine {

namespace {
constexpr std::array<float, 6> kSizes{16, 24, 36, 56, 84, 128};
constexpr int kStartSize = 1024, kMaxSize = 2048, kPad = 1;
}  // namespace

GlyphAtlas::GlyphAtlas() { restart(kStartSize); }

float GlyphAtlas::atlasSizeFor(float px) {
    // A request for 20 gives 24; 200 is past the last step and gives 128, so such text is scaled
    // up.
    for (float s : kSizes)
        if (s >= px) return s;
    return kSizes.back();
}

void GlyphAtlas::restart(int size) {
    size_ = size;
    patches_.clear();
    entries_.clear();
    shelfX_ = shelfY_ = shelfH_ = 0;
    ++version_;
    ++generation_;
}

std::vector<GlyphAtlas::Patch> GlyphAtlas::takePatches() {
    std::vector<Patch> out;
    out.swap(patches_);
    return out;
}

bool GlyphAtlas::place(int w, int h, int& x, int& y) {
    // On a 1024 sheet with shelfX_ at 1000, a 30 wide glyph needs 1031, so a new row opens below
    // the tallest glyph of this one.
    if (shelfX_ + w + kPad > size_) {
        shelfY_ += shelfH_ + kPad;
        shelfX_ = 0;
        shelfH_ = 0;
    }
    if (shelfY_ + h + kPad > size_ || w + kPad > size_) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + kPad;
    shelfH_ = std::max(shelfH_, h);
    return true;
}

const GlyphAtlas::Entry& GlyphAtlas::glyph(const Font& font, int glyphIndex, float pixelSize) {
    const float size = atlasSizeFor(pixelSize);
    const Key key{&font, glyphIndex, int(size)};
    if (auto it = entries_.find(key); it != entries_.end()) return it->second;
    GlyphBitmap bm = font.rasterize(glyphIndex, size);
    Entry e;
    e.size = size;
    if (bm.width > 0 && bm.height > 0) {
        int x = 0, y = 0;
        if (!place(bm.width, bm.height, x, y)) {
            restart(std::min(kMaxSize, size_ * 2));
            // Too big even for the emptied sheet: stored as empty, so later lookups do not
            // rasterise it again.
            if (!place(bm.width, bm.height, x, y)) return entries_.emplace(key, e).first->second;
        }
        patches_.push_back({x, y, bm.width, bm.height, std::move(bm.pixels)});
        e.empty = false;
        e.x0 = float(bm.x0);
        e.x1 = float(bm.x0 + bm.width);
        e.y1 = float(-bm.y0);
        e.y0 = float(-(bm.y0 + bm.height));
        const float W = float(size_), H = float(size_);
        // Rows count down but v counts up: at y = 0, a glyph 32 high on a 1024 sheet spans v
        // 0.96875 to 1.
        e.uv0 = {float(x) / W, 1.f - float(y + bm.height) / H};
        e.uv1 = {float(x + bm.width) / W, 1.f - float(y) / H};
        ++version_;
    }
    return entries_.emplace(key, e).first->second;
}

}  // namespace engine
