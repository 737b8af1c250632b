/*
 * Sizes a GUI item's image to the current viewport. Init stores the authored pixel inset as a base
 * rectangle, and UpdateSizeWithViewPort multiplies that base by the viewport ratio, any backdrop
 * growth and the drawn scale, then writes the result to the same inset. The base therefore has to
 * be read before the first write, which is why mbInitialized is tested there; running Init again
 * later would take an already scaled rectangle as the authored one.
 */
#include "game/gui/gui_item.h"

#include <algorithm>

#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/layout_math.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/resizing_viewport.h"

namespace game {

namespace {
const char* const kItemTypeNames[] = {"Image", "Text", "Button"};
}

std::span<const char* const> enumNames(eGUI_ITEM_TYPE) { return kItemTypeNames; }

void GUIItem::Init() {
    mbInitialized = true;
    mGuiTexture = getComponent<engine::ScreenImage>();
    if (mGuiTexture) {
        pi_X = mGuiTexture->pixelInset().x;
        pi_Y = mGuiTexture->pixelInset().y;
    }
    InitializeImageBasedItem();
    // An authored manager is kept; otherwise only the direct parent is searched.
    if (!_guiItemsManager && object().parent()) _guiItemsManager = object().parent()->getComponent<GUIItemsManager>();
}

void GUIItem::InitializeImageBasedItem() {
    if (!mGuiTexture) return;
    // Insets are authored at the reference size, so the base size is the authored one.
    pi_Width = mGuiTexture->pixelInset().width;
    pi_Height = mGuiTexture->pixelInset().height;
}

void GUIItem::UpdateSizeWithViewPort() {
    if (!_bResizeRelativelyWithScreen) return;
    ResizingViewport* vp = ResizingViewport::current();
    if (!vp) return;
    if (!mbInitialized) Init();
    if (!mGuiTexture) return;
    const engine::Screen& screen = context().screen;
    const engine::Vec3 at = transform().position();
    const float ratio = vp->currentRatio() *
        backdropCover(static_cast<float>(screen.width), static_cast<float>(screen.height), {at.x, at.y}, vp->currentRatio());
    const engine::Vec2 scale = drawnScale();
    tempRect = {pi_X * ratio * scale.x, pi_Y * ratio * scale.y, pi_Width * ratio * scale.x, pi_Height * ratio * scale.y};
    if (!(mGuiTexture->pixelInset() == tempRect)) mGuiTexture->setPixelInset(tempRect);
}

const MenuItemEntryAnim* GUIItem::entryAnim() const {
    const unsigned version = object().componentsVersion();
    // entryLooked_ tells a lookup that found nothing from one not yet made, so items without an
    // entry animation are not searched again each frame. A reference that has a token but tests
    // false also forces a new lookup.
    if (!entryLooked_ || version != entryLookedAt_ || (entryAnim_.token() && !entryAnim_)) {
        entryAnim_ = getComponent<MenuItemEntryAnim>();
        entryLookedAt_ = version;
        entryLooked_ = true;
    }
    return entryAnim_.get();
}

// A centred 735 x 550 image (at 0.5, 0.5, base x -367.5, y -275) on a 735 x 1100 screen at ratio 1
// reaches 275 pixels upwards where 550 are needed, so k is 2. The largest of the four sides wins,
// since one factor serves width and height alike.
float GUIItem::backdropCover(float W, float H, engine::Vec2 at, float ratio) const {
    if (W <= 0.f || H <= 0.f || ratio <= 0.f || pi_Width <= 0.f || pi_Height <= 0.f) return 1.f;
    // Reference pixels from the anchor to the reference screen's edges, and to the base rectangle's.
    const float left = -pi_X, right = pi_X + pi_Width, below = -pi_Y, above = pi_Y + pi_Height;
    const bool backdrop = left >= at.x * kReferenceWidth && right >= (1.f - at.x) * kReferenceWidth &&
                          below >= at.y * kReferenceHeight && above >= (1.f - at.y) * kReferenceHeight;
    if (!backdrop) return 1.f;
    // Screen pixels the rectangle must reach on each side, over those it reaches.
    float k = 1.f;
    // With the anchor on an edge and no inset past it this is 0 / 0; k has to stay the first
    // argument, because std::max then returns it and the NaN is dropped.
    k = std::max(k, at.x * W / (left * ratio));
    k = std::max(k, (1.f - at.x) * W / (right * ratio));
    k = std::max(k, at.y * H / (below * ratio));
    k = std::max(k, (1.f - at.y) * H / (above * ratio));
    return k;
}

engine::Vec2 GUIItem::drawnScale() const {
    const engine::Vec3 s = transform().localScale();
    float narrowing = 1.f;
    if (auto* entry = entryAnim())
        if (entry->_adjustSizeAccordingToScreen && entry->mfResMultiplier > 0.f) narrowing = entry->mfResMultiplier;
    // Scale x 0.6 with a narrowing of 0.75 is drawn as 0.8; y is untouched.
    return {s.x / narrowing, s.y};
}

void GUIItem::showTexture(const std::string& texture) {
    if (texture.empty()) return;
    if (!mGuiTexture) mGuiTexture = getComponent<engine::ScreenImage>();
    if (mGuiTexture) mGuiTexture->setTexture(texture);
}

void GUIItem::fields(engine::Fields& f) {
    f("_TempScreenToMove", _TempScreenToMove);
    f("_guiItemsManager", _guiItemsManager);
    f("_bResizeRelativelyWithScreen", _bResizeRelativelyWithScreen);
    f("_bMaintainAspectRatio", _bMaintainAspectRatio);
}

}  // namespace game
