#include "engine/render/overlay_canvas_gl.h"

#include <algorithm>
#include <cmath>

#include "engine/render/gl_textures.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_canvas_recording.h"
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

void OverlayCanvasGl::state(unsigned texture) {
    if (clips_.empty()) stream_.setState(texture, GlSpriteStream::Blend::Alpha);
    else stream_.setState(texture, GlSpriteStream::Blend::Alpha, true, clips_.back());
}

Vec2 OverlayCanvasGl::textureSize(const std::string& texture) { return textures_.size(texture); }

void OverlayCanvasGl::drawQuad(const Rect& r, const std::string& texture, const Color& color, const Rect& uv,
                               float rotationDegrees) {
    state(textures_.getForScreen(texture).id);
    Vec3 p[4] = {{r.x, r.y, 0}, {r.x, r.y + r.height, 0}, {r.x + r.width, r.y + r.height, 0}, {r.x + r.width, r.y, 0}};
    if (rotationDegrees != 0.f) {
        const Vec2 c = r.center();
        const float a = glm::radians(rotationDegrees), cs = std::cos(a), sn = std::sin(a);
        for (Vec3& q : p) {
            const float dx = q.x - c.x, dy = q.y - c.y;
            q = {c.x + dx * cs - dy * sn, c.y + dx * sn + dy * cs, 0};
        }
    }
    const Vec2 t[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
    stream_.quad(p, t, color);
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
    const Font& font = fonts_.font(style.font);
    const std::vector<TextQuad>& quads = textQuads(font, text, style, {rect.width, rect.height});
    state(textures_.atlas(atlas_));
    for (const TextQuad& q : quads) {
        const Vec2 a = q.p0 + Vec2(rect.x, rect.y), b = q.p1 + Vec2(rect.x, rect.y);
        const Vec3 p[4] = {{a.x, a.y, 0}, {a.x, b.y, 0}, {b.x, b.y, 0}, {b.x, a.y, 0}};
        const Vec2 t[4] = {{q.uv0.x, q.uv0.y}, {q.uv0.x, q.uv1.y}, {q.uv1.x, q.uv1.y}, {q.uv1.x, q.uv0.y}};
        stream_.quad(p, t, style.color);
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
