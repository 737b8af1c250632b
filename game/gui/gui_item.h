#pragma once
// The base of every GUI item: a component on a scene object that also carries a screen image (and, for texts,
// a screen text). Items are the direct children of a screen root whose GUIItemsManager receives their taps.
// Pixel insets are authored in reference pixels (735 x 550); while a viewport ratio exists the item keeps its
// image's inset at that base rectangle times the ratio and times the item's local scale, so it follows the
// screen at any size (live resizes too) and its scale animations show. The entry animation's 4:3 narrowing of
// scale x is for items sized in viewport units; insets already keep their aspect, so the drawing divides it out.
// An image authored to cover the whole reference screen (a backdrop or a dimming layer) keeps covering the
// screen on any shape: where the ratio leaves it short (a phone held upright) it grows evenly until it does.
#include <cstdint>
#include <span>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/ui/screen_image.h"
#include "engine/ui/screen_text.h"

namespace game {

class GUIItemsManager;
class MenuItemEntryAnim;

/// The kind of an item, set by the item class when it starts.
enum class eGUI_ITEM_TYPE : std::int32_t { Image = 0, Text = 1, Button = 2 };
std::span<const char* const> enumNames(eGUI_ITEM_TYPE);

class GUIItem : public engine::Component {
public:
    /// Authoring value; nothing reads it.
    std::string _TempScreenToMove;
    /// Receives taps; looked up on the parent object at Init when not authored.
    engine::Ref<GUIItemsManager> _guiItemsManager;
    /// Follow the viewport ratio.
    bool _bResizeRelativelyWithScreen = true;
    /// Authoring value; nothing reads it.
    bool _bMaintainAspectRatio = true;
    eGUI_ITEM_TYPE meGUIItemType = eGUI_ITEM_TYPE::Image;
    /// Base rectangle of the image's pixel inset, in reference pixels.
    float pi_X = 0, pi_Y = 0, pi_Width = 0, pi_Height = 0;
    /// The rectangle last computed by the viewport update.
    engine::Rect tempRect;
    engine::Ref<engine::ScreenImage> mGuiTexture;
    /// Never filled by the item itself.
    engine::Ref<engine::ScreenText> mGuiText;
    bool mbInitialized = false;

    /// Takes the object's screen image and its inset as the base rectangle; finds the manager if missing.
    void Init();
    /// The per-frame viewport update: inset := base rectangle × ratio while a ratio exists.
    void UpdateSizeWithViewPort();
    /// Shows a texture on the item's image; an empty name leaves the current one.
    void showTexture(const std::string& texture);
    /// The local scale as drawn: x without the entry animation's aspect narrowing.
    engine::Vec2 drawnScale() const;
    /// 1, or for an image whose base rectangle covers the reference screen from its anchor `at` (viewport
    /// units), the even growth that makes it cover a W x H screen at the ratio.
    float backdropCover(float W, float H, engine::Vec2 at, float ratio) const;

    void fields(engine::Fields& f) override;

protected:
    void InitializeImageBasedItem();
    void InitializeTextBasedItem() {}

private:
    /// The object's entry animation, looked up again only when the object's components change.
    const MenuItemEntryAnim* entryAnim() const;
    mutable engine::Ref<MenuItemEntryAnim> entryAnim_;
    mutable unsigned entryLookedAt_ = 0;  // the object's components version it was looked up at
    mutable bool entryLooked_ = false;
};

}  // namespace game
