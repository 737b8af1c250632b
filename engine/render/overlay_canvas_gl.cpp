#include "engine/render/overlay_canvas_gl.h"

#include <cmath>

#include "engine/render/gl_textures.h"
#include "engine/render/glyph_atlas.h"
#include "engine/render/overlay_canvas_recording.h"
#include "engine/ui/font_library.h"

namespace engine {

void OverlayCanvasGl::begin(Vec2 screenSize) {
    screen_ = screenSize;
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
    state(textures_.get(texture).id);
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

void OverlayCanvasGl::drawText(const Rect& rect, const std::string& text, const TextStyle& style) {
    const Font& font = fonts_.font(style.font);
    const TextLayout layout =
        layoutTextInBox(font, style.wrap ? wrapText(font, text, style.pixelSize, rect.width) : text, style, rect);
    quads_.clear();
    appendTextQuads(font, atlas_, layout, style.pixelSize, quads_, places_);
    state(textures_.atlas(atlas_));
    for (const TextQuad& q : quads_) {
        const Vec3 p[4] = {{q.p0.x, q.p0.y, 0}, {q.p0.x, q.p1.y, 0}, {q.p1.x, q.p1.y, 0}, {q.p1.x, q.p0.y, 0}};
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
