/*
 * Brings an item in and afterwards keeps it aligned with the screen's shape. Beginning rewrites
 * the authored positions and scales in place with the current multipliers, then hands over to the
 * base class's wait and motion. finished() turns on following, and from then on update() corrects
 * the stored values by the change in multipliers.
 */
#include "game/gui/menu_item_entry_anim.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/engine_context.h"
#include "engine/scene/fields.h"

namespace game {

ENGINE_COMPONENT(MenuItemEntryAnim);

void MenuItemEntryAnim::beginAnimationWithCallBack(itemCallBack pCallBack) {
    mbFollowScreen = false;
    setVisible(_VisibleOnStart);
    measureScreen();
    engine::Transform& t = transform();
    if (_alignCenterAccordingToScreen) {
        engine::Vec3 p = t.position();
        // The shift is worked out for the end position but applied to start and end alike, so the
        // vertical distance travelled stays as authored.
        mfShiftY = edgeAlignedY(_EndPos.y, mfResMultiplierY, _KeepToEdge) - _EndPos.y;
        t.setPosition({alignedX(p.x, mfResMultiplier), p.y + mfShiftY, p.z});
        _EndPos.x = alignedX(_EndPos.x, mfResMultiplier);
        _EndPos.y += mfShiftY;
    }
    if (_adjustSizeAccordingToScreen) {
        _StartScale.x *= mfResMultiplier;
        _EndScale.x *= mfResMultiplier;
    }
    // A fade keeps the colour and only raises alpha: from black it would look muddy on the way.
    if (_FadeIn) _StartColor = {_textColor.r, _textColor.g, _textColor.b, 0};
    _EndColor = _textColor;
    stopAllActions();
    // The start scale shows during the wait already, while _StartColor is set only when the motion
    // begins.
    t.setLocalScale({_StartScale.x, _StartScale.y, t.localScale().z});
    onCallBack = std::move(pCallBack);
    runDelayThenMotion();
}

void MenuItemEntryAnim::update() {
    if (!mbFollowScreen || animating()) return;
    const engine::Screen& s = context().screen;
    const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
    const float m = fit.x;
    // The old multiplier is the divisor of k below, so it has to be above zero.
    if ((m == mfResMultiplier && fit.y == mfResMultiplierY) || mfResMultiplier <= 0.f) return;
    // Undo the old multipliers and apply the new ones, to the item and to the stored adapted values.
    const float k = m / mfResMultiplier;
    engine::Transform& t = transform();
    // Horizontal values change by the ratio k: from 0.75 to 0.6, k is 0.8, and a scale of 0.2
    // stored as 0.15 becomes 0.12, which is 0.2 * 0.6. The vertical shift is additive, so the old
    // one is taken off and the new one added.
    if (_alignCenterAccordingToScreen) {
        engine::Vec3 p = t.position();
        const float authoredY = _EndPos.y - mfShiftY;
        const float shiftY = edgeAlignedY(authoredY, fit.y, _KeepToEdge) - authoredY;
        t.setPosition({alignedX(p.x, k), p.y + shiftY - mfShiftY, p.z});
        _EndPos.x = alignedX(_EndPos.x, k);
        _EndPos.y = authoredY + shiftY;
        mfShiftY = shiftY;
    }
    if (_adjustSizeAccordingToScreen) {
        engine::Vec3 sc = t.localScale();
        t.setLocalScale({sc.x * k, sc.y, sc.z});
        _StartScale.x *= k;
        _EndScale.x *= k;
    }
    mfResMultiplier = m;
    mfResMultiplierY = fit.y;
    mfCurrentResolution = static_cast<float>(s.width) / static_cast<float>(s.height);
}

void MenuItemEntryAnim::fields(engine::Fields& f) {
    f("_textColor", _textColor);
    f("_FadeIn", _FadeIn);
    commonFields(f);
}

}  // namespace game
