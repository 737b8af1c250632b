#include "engine/render/overlay_canvas_gl.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/gl_textures.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_canvas_recording.h"
#include "engine/render/sliced_quads.h"
#include "engine/ui/font_library.h"

namespace engine {

void OverlayCanvasGl::begin(Vec2 screenSize) {
    screen_ = screenSize;
    ++frame_;
    stream_.clear();
    clips_.clear();
}

int OverlayCanvasGl::finish() {
    // The atlas may have grown while texts were added: bind its current picture.
    textures_.atlas(atlas_);
    return stream_.draw();
}

SpriteState OverlayCanvasGl::state(unsigned texture, SpriteBlend blend) const {
    SpriteState s{texture, blend, false, {}};
    if (!clips_.empty()) {
        s.clipOn = true;
        s.clip = clips_.back();
    }
    return s;
}

bool OverlayCanvasGl::shown(const Rect& bounds) const {
    // The clip goes to the scissor in whole pixels: a pixel of margin keeps anything it may let through.
    Rect area{0, 0, screen_.x, screen_.y};
    if (!clips_.empty()) area = intersectRects(area, {clips_.back().x - 1, clips_.back().y - 1, clips_.back().width + 2,
                                                      clips_.back().height + 2});
    return bounds.x < area.x + area.width && area.x < bounds.x + bounds.width && bounds.y < area.y + area.height &&
           area.y < bounds.y + bounds.height;
}

Vec2 OverlayCanvasGl::textureSize(const std::string& texture) { return textures_.size(texture); }

namespace {
Rect boundsOf(const Vec3 p[4]) {
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (int k = 1; k < 4; ++k) {
        x0 = std::min(x0, p[k].x);
        x1 = std::max(x1, p[k].x);
        y0 = std::min(y0, p[k].y);
        y1 = std::max(y1, p[k].y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// What reaches the screen: a colour whose alpha rounds to nothing draws nothing.
bool invisible(const Color& c) { return c.a < 0.5f / 255.f; }
bool fullyOpaque(const Color& c) { return c.a > 254.5f / 255.f; }
}  // namespace

void OverlayCanvasGl::drawQuad(const Rect& rect, const std::string& texture, const Color& color, const Rect& uv,
                               float rotationDegrees) {
    if (invisible(color) || rect.width == 0 || rect.height == 0) return;
    const GlTextures::Texture& tex = textures_.getForScreen(texture);
    if (tex.coverage.empty) return;
    // An opaque picture replaces what is under it: one over the whole screen hides all before it.
    if (tex.coverage.opaque && fullyOpaque(color) && rotationDegrees == 0.f && clips_.empty() &&
        std::min(rect.x, rect.x + rect.width) <= 0 && std::min(rect.y, rect.y + rect.height) <= 0 &&
        std::max(rect.x, rect.x + rect.width) >= screen_.x && std::max(rect.y, rect.y + rect.height) >= screen_.y)
        stream_.clear();
    // A nine-slice picture draws as the quads that show its compact texture the way the whole one would look.
    if (tex.slice) {
        std::array<SlicedQuad, 9> parts;
        const int n = slicedQuads(*tex.slice, rect, uv, parts);
        for (int i = 0; i < n; ++i) drawPicturePart(tex, parts[i].rect, color, parts[i].uv, rotationDegrees, rect);
        return;
    }
    drawPicturePart(tex, rect, color, uv, rotationDegrees, rect);
}

void OverlayCanvasGl::drawPicturePart(const GlTextures::Texture& tex, const Rect& rect, const Color& color,
                                      const Rect& uv, float rotationDegrees, const Rect& whole) {
    const PictureCoverage& cover = tex.coverage;  // the default (all of it, not opaque) for mipmapped pictures
    // Only the part of the picture that draws anything (mipmapped pictures blur further: they stay whole).
    Rect r = rect, shownUv = uv;
    if (!tex.mipmapped && !trimToCoverage(cover, r, shownUv)) return;
    Vec3 p[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    if (rotationDegrees != 0.f) {
        const Vec2 c = whole.center();  // the whole picture's centre, trimmed or sliced or not
        const float a = glm::radians(rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        for (Vec3& q : p) {
            const float dx = q.x - c.x, dy = q.y - c.y;
            q = {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, 0};
        }
    }
    const Rect bounds = boundsOf(p);
    if (!shown(bounds)) return;
    // An opaque picture replaces what is under it: no blending.
    const bool opaque = cover.opaque && fullyOpaque(color);
    const Vec2 t[4] = {{shownUv.x, shownUv.y}, {shownUv.x, shownUv.y + shownUv.height},
                       {shownUv.x + shownUv.width, shownUv.y + shownUv.height}, {shownUv.x + shownUv.width, shownUv.y}};
    stream_.screenQuad(state(tex.id, opaque ? SpriteBlend::None : SpriteBlend::Alpha), p, t, color, bounds);
}

const std::vector<TextQuad>& OverlayCanvasGl::textQuads(const Font& font, const std::string& text, const TextStyle& style,
                                                        Vec2 size) {
    for (CachedText& c : cache_)
        if (c.font == &font && c.pixelSize == style.pixelSize && c.lineSpacing == style.lineSpacing &&
            c.anchor == style.anchor && c.wrap == style.wrap && c.width == size.x && c.height == size.y &&
            c.generation == atlas_.generation() && c.text == text) {
            c.lastUsed = frame_;
            return c.quads;
        }
    // Reuse the entry unused for longest once the cache is full.
    constexpr std::size_t kMaxEntries = 96;
    CachedText* slot = nullptr;
    if (cache_.size() < kMaxEntries) {
        slot = &cache_.emplace_back();
    } else {
        slot = &*std::min_element(cache_.begin(), cache_.end(),
                                  [](const CachedText& a, const CachedText& b) { return a.lastUsed < b.lastUsed; });
    }
    slot->font = &font;
    slot->text = text;
    slot->pixelSize = style.pixelSize;
    slot->lineSpacing = style.lineSpacing;
    slot->anchor = style.anchor;
    slot->wrap = style.wrap;
    slot->width = size.x;
    slot->height = size.y;
    slot->lastUsed = frame_;
    const TextLayout layout =
        layoutTextInBox(font, style.wrap ? wrapText(font, text, style.pixelSize, size.x) : text, style, {0, 0, size.x, size.y});
    slot->quads.clear();
    const unsigned generation = atlas_.generation();
    appendTextQuads(font, atlas_, layout, style.pixelSize, slot->quads, places_);
    if (atlas_.generation() != generation) {  // the atlas started over while this text was added
        slot->quads.clear();
        appendTextQuads(font, atlas_, layout, style.pixelSize, slot->quads, places_);
    }
    slot->generation = atlas_.generation();
    return slot->quads;
}

void OverlayCanvasGl::drawText(const Rect& rect, const std::string& text, const TextStyle& style) {
    if (text.empty()) return;
    // Laid out even when invisible: glyphs enter the atlas in the same order whatever is shown, so each keeps
    // its place (and the neighbours its edges blend with).
    const Font& font = fonts_.font(style.font);
    const std::vector<TextQuad>& quads = textQuads(font, text, style, {rect.width, rect.height});
    if (invisible(style.color)) return;
    const SpriteState glyphs = state(textures_.atlas(atlas_), SpriteBlend::Alpha);
    for (const TextQuad& q : quads) {
        const Vec2 a = q.p0 + Vec2(rect.x, rect.y), b = q.p1 + Vec2(rect.x, rect.y);
        const Rect bounds{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (!shown(bounds)) continue;
        const Vec3 p[4] = {{a.x, a.y, 0}, {a.x, b.y, 0}, {b.x, b.y, 0}, {b.x, a.y, 0}};
        const Vec2 t[4] = {{q.uv0.x, q.uv0.y}, {q.uv0.x, q.uv1.y}, {q.uv1.x, q.uv1.y}, {q.uv1.x, q.uv0.y}};
        stream_.screenQuad(glyphs, p, t, style.color, bounds);
    }
}

Vec2 OverlayCanvasGl::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    const Font& font = fonts_.font(style.font);
    const TextLayout layout = layoutText(font, wrapWidth > 0 ? wrapText(font, text, style.pixelSize, wrapWidth) : text,
                                         style.pixelSize, style.lineSpacing, TextAnchor::UpperLeft, TextAlignment::Left,
                                         {0.f, 0.f});
    return {layout.rect.width, layout.rect.height};
}

void OverlayCanvasGl::pushClip(const Rect& rect) {
    clips_.push_back(clips_.empty() ? rect : intersectRects(clips_.back(), rect));
}

void OverlayCanvasGl::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
