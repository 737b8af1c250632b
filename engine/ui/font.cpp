/*
 * Loads a font through stb_truetype and turns UTF-8 text into glyph positions, line widths and
 * bitmaps. Metrics are kept per em, so a pixel value is the metric times the requested size. A
 * font made by estimate has no face: it still lays out text, with a fixed advance, but rasterizes
 * to an empty bitmap. Measuring runs the same placement as layout, so both agree on kerning and on
 * broken UTF-8.
 */
#include "engine/ui/font.h"

#include <fstream>

#include <stb/stb_truetype.h>  // the implementation is compiled into libstb

namespace engine {

struct Font::Face {
    stbtt_fontinfo info{};
};

namespace {
constexpr float kEstimateAdvance = 0.55f;
}

Font::~Font() = default;

std::shared_ptr<Font> Font::load(const std::string& name, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return nullptr;
    }
    std::shared_ptr<Font> f(new Font());
    f->name_ = name;
    // stb_truetype keeps a pointer into this buffer rather than a copy, so data_ must stay
    // unchanged as long as face_ is used.
    f->data_.assign(std::istreambuf_iterator<char>(in), {});
    f->face_ = std::make_unique<Face>();
    const int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->face_->info, f->data_.data(), offset)) {
        error = file.string() + " is not a font stb_truetype can read";
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->face_->info, &ascent, &descent, &gap);
    f->emScale_ = stbtt_ScaleForMappingEmToPixels(&f->face_->info, 1.f);
    f->ascent_ = ascent * f->emScale_;
    // stb reports descent as negative below the baseline; the flipped sign stores it as a positive
    // distance.
    f->descent_ = -descent * f->emScale_;
    f->lineGap_ = gap * f->emScale_;
    return f;
}

std::shared_ptr<Font> Font::estimate(const std::string& name) {
    std::shared_ptr<Font> f(new Font());
    f->name_ = name;
    return f;
}

namespace {
/// The code point starting at `i` (U+FFFD for a broken sequence); moves `i` past it.
std::uint32_t nextCodepoint(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many bytes follow: 0xC3 >> 5 is 6, so one does, and 0xC3
    // 0xA9 decodes to 0xE9. A stray continuation byte such as 0xA9 matches no case and gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    const bool truncated = extra > 0 && i + static_cast<std::size_t>(extra) >= s.size();
    if (extra < 0 || truncated) {
        ++i;
        return 0xFFFD;
    }
    std::uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc >> 6) != 2) {
            // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh
            // as a possible start.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (cc & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}
}  // namespace

void Font::decodeUtf8(std::string_view s, std::vector<std::uint32_t>& out) {
    for (std::size_t i = 0; i < s.size();) out.push_back(nextCodepoint(s, i));
}

void Font::placeLine(std::string_view utf8, float size, std::vector<GlyphPlace>& out) const {
    float pen = 0;
    int previous = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = nextCodepoint(utf8, i);
        GlyphPlace g;
        g.codepoint = cp;
        if (face_) {
            g.glyph = stbtt_FindGlyphIndex(&face_->info, static_cast<int>(cp));
            // Kerning moves the pen before this glyph is placed; glyph 0, the missing glyph, takes
            // no part on either side.
            if (previous && g.glyph) pen += stbtt_GetGlyphKernAdvance(&face_->info, previous, g.glyph) * emScale_ * size;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&face_->info, g.glyph, &advance, &bearing);
            g.advance = advance * emScale_ * size;
            previous = g.glyph;
        } else {
            g.advance = kEstimateAdvance * size;
        }
        g.x = pen;
        pen += g.advance;
        out.push_back(g);
    }
}

float Font::lineWidth(std::string_view utf8, float size) const {
    // Measured for every changed text: the glyph list is kept, so measuring allocates nothing once warm.
    lineScratch_.clear();
    placeLine(utf8, size, lineScratch_);
    return lineScratch_.empty() ? 0.f : lineScratch_.back().x + lineScratch_.back().advance;
}

GlyphBitmap Font::rasterize(int glyph, float size) const {
    GlyphBitmap b;
    if (!face_ || size <= 0) return b;
    const float scale = emScale_ * size;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&face_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
    // A glyph without ink, such as a space, has an empty box and returns the empty bitmap.
    if (x1 <= x0 || y1 <= y0) return b;
    b.width = x1 - x0;
    b.height = y1 - y0;
    b.x0 = x0;
    b.y0 = y0;
    b.pixels.assign(static_cast<std::size_t>(b.width) * b.height, 0);
    stbtt_MakeGlyphBitmap(&face_->info, b.pixels.data(), b.width, b.height, b.width, scale, scale, glyph);
    return b;
}

}  // namespace engine
