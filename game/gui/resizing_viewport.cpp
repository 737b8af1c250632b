/*
 * Fits the reference resolution to the current screen and passes the resulting rectangle to the
 * camera on the same object. awake() publishes the component as the shared instance, and
 * refresh(), which every entry point goes through, redoes the fit only for a new screen size.
 */
#include "game/gui/resizing_viewport.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/engine_context.h"
#include "game/gui/layout_math.h"
#include "game/gui/resizing_default_sizes.h"

namespace game {

ENGINE_COMPONENT(ResizingViewport);

engine::Ref<ResizingViewport> ResizingViewport::instance;

ResizingViewport* ResizingViewport::current() { return instance.get(); }

void ResizingViewport::awake() {
    instance = this;
    refresh();
}

void ResizingViewport::onDestroy() {
    // Only the registered component clears the reference, so destroying an older one leaves a
    // newer instance in place.
    if (instance.get() == this) instance.reset();
}

void ResizingViewport::refresh() {
    const engine::Screen& s = context().screen;
    if (s.width != seenWidth_ || s.height != seenHeight_) {
        seenWidth_ = s.width;
        seenHeight_ = s.height;
        float refW = kReferenceWidth, refH = kReferenceHeight;
        if (auto* sizes = ResizingDefaultSizes::find()) {
            refW = sizes->DefaultResolutionWidth;
            refH = sizes->DefaultResolutionHeight;
        }
        ViewportFit fit = fitReference(static_cast<float>(s.width), static_cast<float>(s.height), refW, refH);
        ratio = fit.ratio;
        isTooWide = fit.isTooWide;
        tempRect = fit.rect;
    }
    // Compared on each call, even with an unchanged screen size, so a camera whose rectangle was
    // set elsewhere gets this one back.
    if (auto* cam = getComponent<engine::Camera>())
        if (!(cam->rect() == tempRect)) cam->setRect(tempRect);
}

}  // namespace game
