/*
 * Carries out authoring commands on a GUI item and keeps its animations' fade flags matched to one
 * setting. start derives that setting from the animations; after that update goes the other way,
 * first running at most one pending command, then pushing a changed setting out to them. The
 * entry, exit and combined animations are each optional and are looked up again whenever they are
 * needed.
 */
#include "game/gui/gui_edit_mode.h"

#include "engine/app/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_image.h"
#include "game/gui/gui_item.h"
#include "game/gui/gui_items_manager.h"
#include "game/gui/menu_item_anim.h"
#include "game/gui/menu_item_entry_anim.h"
#include "game/gui/menu_item_exit_anim.h"

namespace game {

ENGINE_COMPONENT(GUIEditMode);

namespace {
const char* const kFadeNames[] = {"NoFade", "FadeInOnly", "FadeOutOnly", "FadeInAndOut"};
engine::Vec2 xy(engine::Vec3 v) { return {v.x, v.y}; }
}  // namespace

std::span<const char* const> enumNames(eFadeConditions) { return kFadeNames; }

// Needs both a screen image and a renderer; callers take 0 as unknown and leave the scale alone,
// which also avoids dividing by it.
float GUIEditMode::textureAspect() const {
    auto* img = getComponent<engine::ScreenImage>();
    auto* renderer = engine::Renderer::find(context());
    if (!img || !renderer) return 0.f;
    engine::Vec2 size = renderer->textureSize(img->texture());
    return size.y > 0.f ? size.x / size.y : 0.f;
}

void GUIEditMode::start() {
    bool in = false, out = false;
    if (auto* entry = getComponent<MenuItemEntryAnim>()) in = entry->_FadeIn;
    if (auto* exit = getComponent<MenuItemExitAnim>()) out = exit->_FadeOut;
    // The combined animation counts only towards fading in; fading out is read from the exit
    // animation alone.
    if (auto* both = getComponent<MenuItemAnim>()) in = in || both->_FadeIn;
    _fadeInOnEntry = in;
    _fadeOutOnExit = out;
    _fadeCondition = in && out ? eFadeConditions::FadeInAndOut
                   : in        ? eFadeConditions::FadeInOnly
                   : out       ? eFadeConditions::FadeOutOnly
                               : eFadeConditions::NoFade;
    // Making both equal keeps the first syncFade from writing back the flags just read, which
    // would also change _VisibleOnStart.
    _CurFadeCondition = _fadeCondition;
}

void GUIEditMode::update() {
    runOneCommand();
    syncFade();
}

// The flags form one else-if chain, so when several are set the earliest branch wins and the rest
// wait for later frames. Each branch clears its flag before working, so a command that finds
// nothing to act on is still used up.
void GUIEditMode::runOneCommand() {
    engine::Transform& t = transform();
    auto* entry = getComponent<MenuItemEntryAnim>();
    auto* exit = getComponent<MenuItemExitAnim>();
    auto* both = getComponent<MenuItemAnim>();
    const engine::Vec3 s = t.localScale();
    auto setScale = [&](engine::Vec2 v) { t.setLocalScale({v.x, v.y, s.z}); };
    // Keeps the item's own z, so showing a recorded position does not change its depth.
    auto setPos = [&](engine::Vec3 p) { t.setPosition({p.x, p.y, t.position().z}); };
    if (_CorrectHeight) {
        _CorrectHeight = false;
        mfRefScreenRatio = _ReferenceScreenRatio.y / _ReferenceScreenRatio.x;
        // With scale x 0.6, a 200 x 100 texture (aspect 2) and the 4:3 reference (0.75), y becomes
        // 0.6 / (2 * 0.75) = 0.4.
        if (float a = textureAspect(); a > 0.f) setScale({s.x, s.x / (a * mfRefScreenRatio)});
    } else if (_CorrectWidth) {
        _CorrectWidth = false;
        mfRefScreenRatio = _ReferenceScreenRatio.y / _ReferenceScreenRatio.x;
        const float a = textureAspect();
        // The inverse of the height case: y 0.4 gives x = 0.4 * 2 * 0.75 = 0.6.
        if (a > 0.f) setScale({s.y * a * mfRefScreenRatio, s.y});
        engine::logLine("AspectRatio = " + std::to_string(a));
    } else if (_SaveStartCondition) {
        _SaveStartCondition = false;
        if (entry) entry->_StartScale = xy(s);
        if (exit) {
            // The start state is stored as the exit's end, so the item leaves to the place
            // recorded here.
            exit->_EndPos = t.position();
            exit->_EndScale = xy(s);
        }
    } else if (_SaveEndCondition) {
        _SaveEndCondition = false;
        if (entry) {
            entry->_EndPos = t.position();
            entry->_EndScale = xy(s);
        }
        if (exit) exit->_StartScale = xy(s);
    } else if (_ShowStartConditions) {
        _ShowStartConditions = false;
        if (both) {
            setPos(both->_StartPos);
            setScale(both->_StartScale);
        }
        if (entry) setScale(entry->_StartScale);
        if (exit) {
            setPos(exit->_EndPos);
            setScale(exit->_StartScale);
        }
    } else if (_ShowEndConditions) {
        _ShowEndConditions = false;
        // Later blocks override earlier ones: the entry's end position and scale replace the
        // combined animation's when an item has both.
        if (both) {
            setPos(both->_EndPos);
            setScale(both->_EndScale);
        }
        if (entry) {
            setPos(entry->_EndPos);
            setScale(entry->_EndScale);
        }
        if (exit) setScale(exit->_EndScale);
    } else if (_GetGUIItemManager) {
        _GetGUIItemManager = false;
        // A missing parent or manager gives null, and that null replaces any manager the items
        // already had.
        GUIItemsManager* mgr = object().parent() ? object().parent()->getComponent<GUIItemsManager>() : nullptr;
        for (GUIItem* item : object().getComponents<GUIItem>()) item->_guiItemsManager = mgr;
    }
}

void GUIEditMode::syncFade() {
    if (_fadeCondition == _CurFadeCondition) return;
    _CurFadeCondition = _fadeCondition;
    _fadeInOnEntry = _fadeCondition == eFadeConditions::FadeInOnly || _fadeCondition == eFadeConditions::FadeInAndOut;
    _fadeOutOnExit = _fadeCondition == eFadeConditions::FadeOutOnly || _fadeCondition == eFadeConditions::FadeInAndOut;
    if (auto* entry = getComponent<MenuItemEntryAnim>()) {
        entry->_FadeIn = _fadeInOnEntry;
        entry->_VisibleOnStart = !_fadeInOnEntry;
    }
    if (auto* both = getComponent<MenuItemAnim>()) {
        both->_FadeIn = _fadeInOnEntry;
        both->_VisibleOnStart = !_fadeInOnEntry;
    }
    if (auto* exit = getComponent<MenuItemExitAnim>()) {
        exit->_VisibleOnStart = true;
        exit->_FadeOut = _fadeOutOnExit;
    }
}

void GUIEditMode::fields(engine::Fields& f) {
    f("_ReferenceScreenRatio", _ReferenceScreenRatio);
    f("_fadeCondition", _fadeCondition);
}

}  // namespace game
