/*
 * Records the overlay's quads and texts as data instead of drawing them. After begin, drawQuad and
 * drawText each take a record from next, which stamps it with the innermost clip, so a clip must
 * be pushed before the draws it covers. Texture sizes and fonts still come from the renderer.
 */
#include "engine/render/overlay_canvas_recording.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/render/renderer.h"
#include "engine/render/text_quads.h"
#include "engine/ui/text_layout.h"

namespace engine {

Rect intersectRects(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint inputs would give a negative size: x spans 0..10 and 20..30 make x0 = 20 and x1 =
    // 10, which is clamped to width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

void OverlayCanvasRecording::begin(Vec2 screenSize) {
    screen_ = screenSize;
    // Old records stay in draws_ and hold last frame's values until a draw overwrites them;
    // draws() exposes just the first used_.
    used_ = 0;
    clips_.clear();
}

OverlayDraw& OverlayCanvasRecording::next() {
    // Growing may move the records, so a reference from next is good only until the following
    // call.
    if (used_ == draws_.size()) draws_.emplace_back();
    OverlayDraw& d = draws_[used_++];
    d.clipped = false;
    d.clip = Rect{};
    if (!clips_.empty()) {
        d.clipped = true;
        d.clip = clips_.back();
    }
    return d;
}

Vec2 OverlayCanvasRecording::textureSize(const std::string& texture) { return renderer_.textureSize(texture); }

void OverlayCanvasRecording::drawQuad(const Rect& rect, const std::string& texture, const Color& color, const Rect& uv,
                                      float rotationDegrees) {
    OverlayDraw& d = next();
    d.kind = OverlayDraw::Kind::Quad;
    d.rect = rect;
    d.texture = texture;
    d.text.clear();
    d.color = color;
    d.uv = uv;
    d.rotation = rotationDegrees;
    const PictureSlice* slice = assets_ && !texture.empty() ? assets_->pictureSlice(texture) : nullptr;
    // Entries of sliced at or past slicedCount may be left from an earlier use of the record.
    d.slicedCount = slice ? slicedQuads(*slice, rect, uv, d.sliced) : 0;
}

void OverlayCanvasRecording::drawText(const Rect& rect, const std::string& text, const TextStyle& style) {
    OverlayDraw& d = next();
    d.kind = OverlayDraw::Kind::Text;
    d.rect = rect;
    d.texture.clear();
    d.text = text;
    d.color = style.color;
    d.uv = Rect{0, 0, 1, 1};
    d.rotation = 0.f;
    d.style = style;
    d.slicedCount = 0;
}

Vec2 OverlayCanvasRecording::measureText(const std::string& text, const TextStyle& style, float wrapWidth) {
    const Font& font = renderer_.fonts().font(style.font);
    const std::string shown = wrapWidth > 0 ? wrapText(font, text, style.pixelSize, wrapWidth) : text;
    const TextLayout layout = layoutText(font, shown, style.pixelSize, style.lineSpacing, TextAnchor::UpperLeft,
                                         TextAlignment::Left, {0.f, 0.f});
    return {layout.rect.width, layout.rect.height};
}

void OverlayCanvasRecording::pushClip(const Rect& rect) {
    // Each entry is already cut by those below it, so next needs just the top one.
    clips_.push_back(clips_.empty() ? rect : intersectRects(clips_.back(), rect));
}

void OverlayCanvasRecording::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

}  // namespace engine
