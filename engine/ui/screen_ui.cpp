/*
 * Keeps the registered elements in depth order and uses that one order for drawing, for draw lists
 * and, backwards, for hit tests. Elements and layers enter and leave through add/remove and
 * addLayer/removeLayer, and are held as plain pointers that must be removed before their objects
 * die. Sorting is put off until a reader calls sortIfNeeded(). Immediate items live in a reused
 * pool stamped with the frame number, so those of an earlier frame are ignored without being
 * cleared. drawOverlay() draws the elements layer by layer and then the immediate items on top.
 */
#include "engine/ui/screen_ui.h"

#include <algorithm>

#include "engine/assets/asset_library.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stable_sort_small.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"
#include "engine/ui/screen_ui_layer.h"

namespace engine {

ScreenUI::ScreenUI(Scene& scene) : SceneSystem(scene), fonts_(scene.context().assets) {
    scene.system<OverlayRegistry>().add(this);
}

// Systems live as long as their scene and die with it, so the registry (which may already be gone) is not told.
ScreenUI::~ScreenUI() {
    // Zero is the mark of an unregistered element, so none is left looking as if it were still
    // listed here.
    for (ScreenElement* e : elements_) e->sequence_ = 0;
}

FontLibrary& ScreenUI::fonts() {
    // Looked up on each call, so the answer follows the renderer if one appears after this system
    // was made.
    if (Renderer* r = Renderer::find(scene().context())) return r->fonts();
    return fonts_;
}

Rect ScreenUI::screenRect() const {
    const Screen& s = scene().context().screen;
    return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void ScreenUI::add(ScreenElement& e) {
    // A non-zero sequence means the element is already listed; a second add would draw it twice.
    if (e.sequence_ != 0) return;
    // Numbers are not reused: an element hidden and shown again gets a new one and moves in front
    // of others at its depth.
    e.sequence_ = nextSequence_++;
    elements_.push_back(&e);
    dirty_ = true;
}

void ScreenUI::remove(ScreenElement& e) {
    if (e.sequence_ == 0) return;
    // Erasing keeps the others in order, so the list need not be marked dirty.
    std::erase(elements_, &e);
    e.sequence_ = 0;
}

void ScreenUI::addLayer(ScreenUILayer& layer) {
    if (std::find(layers_.begin(), layers_.end(), &layer) == layers_.end()) layers_.push_back(&layer);
}

void ScreenUI::removeLayer(ScreenUILayer& layer) { std::erase(layers_, &layer); }

void ScreenUI::sortIfNeeded() const {
    // Depth comes from the transforms, which anything may move: their versions tell when to sort again.
    std::uint64_t key = elements_.size();
    // The key is the element count plus the sum of the transform versions. Three elements at
    // versions 5, 2 and 7 give 17; moving one to version 8 gives 18 and triggers a new sort.
    for (const ScreenElement* e : elements_) key += e->transform().version();
    if (!dirty_ && key == poseKey_) return;
    poseKey_ = key;
    dirty_ = false;
    stableSortSmall(elements_.begin(), elements_.end(), [](const ScreenElement* a, const ScreenElement* b) {
        const float da = a->depth(), db = b->depth();
        // Equal depths fall back to registration order, so the later element ends up further back
        // in the list and therefore in front on screen.
        return da != db ? da < db : a->sequence() < b->sequence();
    });
}

const std::vector<ScreenElement*>& ScreenUI::elements() const {
    sortIfNeeded();
    return elements_;
}

ScreenElement* ScreenUI::hitTest(Vec2 p) const { return hitTest(p, screenRect()); }

Rect ScreenUI::viewportFor(int layer) const {
    const ScreenUILayer* front = nullptr;
    float frontDepth = 0.f;
    for (const ScreenUILayer* l : layers_) {
        const Camera* c = l->camera();
        // A layer without a camera still counts, at depth 0; one whose camera is off shows
        // nothing.
        if (c && !c->isActiveAndEnabled()) continue;
        // The range test guards the shift, which is undefined for negative counts or counts of 32
        // and up. Objects on such layers pass every mask.
        if (layer >= 0 && layer < 32 && !(l->layerMask() & (1u << layer))) continue;
        const float d = c ? c->depth() : 0.f;
        // On equal depth the layer registered later wins, which matches drawOverlay(), where the
        // stable sort draws it last.
        if (!front || d >= frontDepth) {
            front = l;
            frontDepth = d;
        }
    }
    return front ? front->viewport() : screenRect();
}

ScreenElement* ScreenUI::hitTest(Vec2 p, Rect viewport, std::uint32_t layerMask) const {
    sortIfNeeded();
    // The list runs back to front, so walking it in reverse makes the first hit the front-most
    // element.
    for (auto it = elements_.rbegin(); it != elements_.rend(); ++it) {
        ScreenElement* e = *it;
        const int layer = e->object().layer();
        if (layer >= 0 && layer < 32 && !(layerMask & (1u << layer))) continue;
        if (e->hitTest(p, viewport)) return e;
    }
    return nullptr;
}

void ScreenUI::beginImmediate() {
    const long frame = scene().context().time.frameCount();
    // The first immediate call of a new frame rewinds the pool. Later calls in that frame append,
    // which keeps them in call order.
    if (frame != immediateFrame_) {
        immediateUsed_ = 0;
        immediateFrame_ = frame;
    }
}

// Resets the fields the callers do not all set, since a reused slot still holds its last item. The
// outline colour can stay stale because width 0 draws no outline. The reference holds only until
// the next call, which may grow the vector and move the items.
UiDrawItem& ScreenUI::nextImmediate() {
    if (immediateUsed_ == immediate_.size()) immediate_.emplace_back();
    UiDrawItem& item = immediate_[immediateUsed_++];
    item.element = nullptr;
    item.uv = Rect{0, 0, 1, 1};
    item.rotationDegrees = 0;
    item.outlineWidth = 0;
    return item;
}

std::size_t ScreenUI::immediateCount() const {
    // Until something is drawn this frame, the used count still belongs to an earlier one and is
    // reported as 0.
    return immediateFrame_ == scene().context().time.frameCount() ? immediateUsed_ : 0;
}

void ScreenUI::drawTexture(Rect pixels, const std::string& texture, Color color, float rotationDegrees) {
    beginImmediate();
    UiDrawItem& item = nextImmediate();
    item.kind = UiDrawItem::Kind::Image;
    item.rect = pixels;
    item.texture = texture;
    // Cleared rather than replaced, so a slot that held a label does not carry its text into the
    // image item.
    item.text.clear();
    item.color = color;
    item.rotationDegrees = rotationDegrees;
}

void ScreenUI::drawRect(Rect pixels, Color color) { drawTexture(pixels, "", color); }

void ScreenUI::drawLabel(Rect box, const std::string& text, const TextStyle& style) {
    beginImmediate();
    UiDrawItem& item = nextImmediate();
    item.kind = UiDrawItem::Kind::Text;
    item.rect = box;
    item.texture.clear();
    item.text = text;
    item.style = style;
    item.color = style.color;
}

void ScreenUI::collect(std::vector<UiDrawItem>& out, Rect viewport, std::uint32_t layerMask, bool withImmediate) {
    sortIfNeeded();
    for (const ScreenElement* e : elements_) {
        const int layer = e->object().layer();
        if (layer >= 0 && layer < 32 && !(layerMask & (1u << layer))) continue;
        UiDrawItem item;
        item.element = e;
        if (auto* image = dynamic_cast<const ScreenImage*>(e)) {
            item.kind = UiDrawItem::Kind::Image;
            item.rect = image->pixelRect(viewport);
            item.texture = image->texture();
            item.color = image->color();
            item.uv = image->uvRect();
        } else if (auto* text = dynamic_cast<const ScreenText*>(e)) {
            if (text->text().empty()) continue;
            // The block is laid out here; the canvas only lines the text up inside it.
            item.kind = UiDrawItem::Kind::Text;
            item.rect = text->pixelRect(viewport);
            item.text = text->text();
            item.style = text->style();
            item.style.anchor = upperAnchorFor(text->alignment());
            item.style.wrap = false;
            item.color = text->color();
            item.outlineColor = text->outlineColor();
            item.outlineWidth = text->outlineWidth();
        } else {
            // Other element kinds get no list entry; drawOverlay() still calls their draw().
            continue;
        }
        out.push_back(std::move(item));
    }
    if (withImmediate && immediateFrame_ == scene().context().time.frameCount())
        out.insert(out.end(), immediate_.begin(), immediate_.begin() + static_cast<std::ptrdiff_t>(immediateUsed_));
}

std::vector<UiDrawItem> ScreenUI::drawList() {
    std::vector<UiDrawItem> out;
    collect(out, screenRect());
    return out;
}

void ScreenUI::drawText(OverlayCanvas& canvas, Rect rect, const std::string& text, TextStyle& style,
                        Color outlineColor, float outlineWidth) {
    const Color color = style.color;
    if (outlineWidth > 0) {
        // The outline is the text drawn in the outline colour at the eight compass offsets, under the text.
        style.color = outlineColor;
        // Scaling by the text's alpha lets the outline fade with it: outline alpha 1 over text
        // alpha 0.5 is drawn at 0.5.
        style.color.a *= color.a;
        // The diagonals use 0.7071, about one over the square root of two, so all eight copies lie
        // outlineWidth from the text; at width 2 a diagonal copy moves about 1.41 pixels on each
        // axis.
        static const Vec2 kDirs[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f},
                                     {0.7071f, -0.7071f}, {-0.7071f, -0.7071f}};
        for (Vec2 d : kDirs) {
            const Rect r{rect.x + d.x * outlineWidth, rect.y + d.y * outlineWidth, rect.width, rect.height};
            canvas.drawText(r, text, style);
        }
        style.color = color;
    }
    canvas.drawText(rect, text, style);
}

void ScreenUI::drawItem(OverlayCanvas& canvas, const UiDrawItem& item) {
    if (item.kind == UiDrawItem::Kind::Image) {
        canvas.drawQuad(item.rect, item.texture, item.color, item.uv, item.rotationDegrees);
        return;
    }
    // drawText() changes the style's colour while it works, so the constant item lends it a copy.
    TextStyle style = item.style;
    drawText(canvas, item.rect, item.text, style, item.outlineColor, item.outlineWidth);
}

// Relies on the caller having sorted the list. An element whose layer is in several masks is drawn
// once for each of those passes.
void ScreenUI::drawElements(OverlayCanvas& canvas, Rect viewport, std::uint32_t layerMask) const {
    for (const ScreenElement* e : elements_) {
        const int layer = e->object().layer();
        if (layer >= 0 && layer < 32 && !(layerMask & (1u << layer))) continue;
        e->draw(canvas, viewport);
    }
}

void ScreenUI::drawOverlay(OverlayCanvas& canvas) {
    // Elements draw themselves straight onto the canvas: no draw list is built, so a steady frame allocates nothing.
    sortIfNeeded();
    if (layers_.empty()) {
        const Vec2 size = canvas.screenSize();
        // A canvas that reports no size falls back to the screen size of the scene's context.
        drawElements(canvas, size.x > 0 && size.y > 0 ? Rect{0, 0, size.x, size.y} : screenRect(), ~0u);
    } else {
        // Sorted in a copy, because viewportFor() settles ties by the registration order kept in
        // layers_. The member keeps its capacity between frames.
        layerOrder_ = layers_;
        stableSortSmall(layerOrder_.begin(), layerOrder_.end(), [](ScreenUILayer* a, ScreenUILayer* b) {
            const Camera* ca = a->camera();
            const Camera* cb = b->camera();
            return (ca ? ca->depth() : 0.f) < (cb ? cb->depth() : 0.f);
        });
        // Objects on layers that no camera of a layer shows are drawn over the whole screen first, so a list
        // with a camera of its own does not hide the rest of the interface.
        std::uint32_t shown = 0;
        for (ScreenUILayer* layer : layerOrder_)
            if (const Camera* c = layer->camera(); !c || c->isActiveAndEnabled()) shown |= layer->layerMask();
        // With enabled masks 0x1 and 0x4, shown is 0x5 and this pass draws every other layer. A
        // layer without a camera has a full mask, so the pass is then skipped.
        if (shown != ~0u) {
            const Vec2 size = canvas.screenSize();
            drawElements(canvas, size.x > 0 && size.y > 0 ? Rect{0, 0, size.x, size.y} : screenRect(), ~shown);
        }
        for (ScreenUILayer* layer : layerOrder_) {
            if (const Camera* c = layer->camera(); c && !c->isActiveAndEnabled()) continue;
            const Rect viewport = layer->viewport();
            // Clipping cuts off whatever reaches outside this layer's rectangle; each push needs
            // its pop before the next layer is drawn.
            canvas.pushClip(viewport);
            drawElements(canvas, viewport, layer->layerMask());
            canvas.popClip();
        }
    }
    if (immediateFrame_ == scene().context().time.frameCount())
        for (std::size_t i = 0; i < immediateUsed_; ++i) {
            const UiDrawItem& item = immediate_[i];
            if (item.kind == UiDrawItem::Kind::Image) {
                drawItem(canvas, item);
            } else {
                // The style is copied because drawText() alters it. Assigning to a member lets its
                // strings reuse their room from one item to the next.
                itemStyle_ = item.style;
                drawText(canvas, item.rect, item.text, itemStyle_, item.outlineColor, item.outlineWidth);
            }
        }
}

}  // namespace engine
