#pragma once
// A font face from the built content, measured and rasterised with stb_truetype. Sizes are the em size in
// pixels. A font whose file is missing measures with a fixed-width estimate, so layout works everywhere.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Where one glyph of a laid-out line goes.
struct GlyphPlace {
    std::uint32_t codepoint = 0;
    int glyph = 0;      ///< index in the face (0 for the estimate)
    float x = 0;        ///< pen position of the glyph's origin, from the line's start
    float advance = 0;  ///< pixels to the next glyph
};

/// A glyph's coverage bitmap (one byte a pixel, rows top to bottom); x0/y0 place its top-left corner
/// relative to the pen on the baseline, y growing downwards.
struct GlyphBitmap {
    int width = 0, height = 0, x0 = 0, y0 = 0;
    std::vector<unsigned char> pixels;
};

class Font {
public:
    /// Loads a .ttf/.otf file; nullptr with a reason when it cannot be read as a font.
    static std::shared_ptr<Font> load(const std::string& name, const std::filesystem::path& file, std::string& error);
    /// The stand-in for a missing font: every character is 0.55 em wide.
    static std::shared_ptr<Font> estimate(const std::string& name);
    ~Font();

    const std::string& name() const { return name_; }
    /// False for the fixed-width estimate (nothing to rasterise).
    bool hasOutlines() const { return face_ != nullptr; }

    /// Height above the baseline of the tallest glyphs, in pixels.
    float ascent(float size) const { return ascent_ * size; }
    /// Depth below the baseline (a positive number), in pixels.
    float descent(float size) const { return descent_ * size; }
    /// Baseline to baseline distance of single-spaced lines, in pixels.
    float lineHeight(float size) const { return (ascent_ + descent_ + lineGap_) * size; }
    /// Width of one line (no line breaks) with kerning, in pixels.
    float lineWidth(std::string_view utf8, float size) const;
    /// Glyph positions of one line; appends to `out`.
    void placeLine(std::string_view utf8, float size, std::vector<GlyphPlace>& out) const;
    /// Coverage bitmap of a glyph at `size`; empty for spaces and for the estimate.
    GlyphBitmap rasterize(int glyph, float size) const;

    /// Decodes UTF-8 (invalid bytes read as U+FFFD).
    static void decodeUtf8(std::string_view utf8, std::vector<std::uint32_t>& out);

private:
    struct Face;
    Font() = default;
    std::string name_;
    std::vector<unsigned char> data_;
    std::unique_ptr<Face> face_;
    float ascent_ = 0.8f, descent_ = 0.2f, lineGap_ = 0.f;  // per pixel of em size
    float emScale_ = 0;                                       // font units to pixels at size 1
    mutable std::vector<GlyphPlace> lineScratch_;             // lineWidth's glyphs (one thread draws)
};

}  // namespace engine
