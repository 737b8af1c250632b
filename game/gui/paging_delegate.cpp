/*
 * Keeps a row of page dots, made from a template as children of this object. OnSetNumberOfPages()
 * rebuilds the row, OnPageChanged() tints it, and lateUpdate() places it for the current screen
 * shape. New dots get no tint until a page change is reported, so the page is to be reported after
 * the count.
 */
#include "game/gui/paging_delegate.h"

#include <algorithm>

#include "engine/app/log.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/ui/screen_image.h"
#include "game/gui/layout_math.h"

namespace game {

ENGINE_COMPONENT(PagingDelegate);

void PagingDelegate::fields(engine::Fields& f) {
    f("_IndicatorTemplate", _IndicatorTemplate);
    f("_PositionDiff", _PositionDiff);
    f("_BasePosition", _BasePosition);
    f("miNumberOfPages", miNumberOfPages);
}

// Dots lie _PositionDiff apart. For n = 5, half is 2 and the dots stand at -2 to +2 steps from the
// base; for n = 4, half is 2 as well and they stand at -2 to +1.
engine::Vec3 PagingDelegate::dotPosition(int i, int n) const {
    // An even row starts half a step further out than an odd one of one dot fewer.
    const float half = static_cast<float>(n % 2 == 1 ? n - 1 : n) * 0.5f;
    return _BasePosition - _PositionDiff * half + _PositionDiff * static_cast<float>(i);
}

void PagingDelegate::OnSetNumberOfPages(int numberOfPages) {
    engine::logLine("Set number of pages " + std::to_string(numberOfPages));
    clearDots();
    miNumberOfPages = numberOfPages;
    for (int i = 0; i < numberOfPages; ++i) {
        engine::SceneObject& dot = scene().instantiate(_IndicatorTemplate.name, dotPosition(i, numberOfPages),
                                                       engine::Quat{1.f, 0.f, 0.f, 0.f}, &object());
        _IndicatorArray.emplace_back(&dot);
    }
    // Places the new dots for the screen's shape at once instead of leaving them at their 4:3
    // places until the next late update.
    lateUpdate();
}

void PagingDelegate::OnPageChanged(int pageNumber) {
    engine::logLine("Page number = " + std::to_string(pageNumber));
    const int dots = static_cast<int>(_IndicatorArray.size());
    // One page past the last dot is let through: with 3 dots, page 4 matches none and dims them
    // all.
    if (dots == 0 || pageNumber < 1 || pageNumber > dots + 1) {
        engine::logLine("Paging index out of range");
        return;
    }
    for (int i = 1; i <= dots; ++i) {
        engine::SceneObject* dot = _IndicatorArray[i - 1].get();
        auto* image = dot ? dot->getComponent<engine::ScreenImage>() : nullptr;
        if (!image) continue;
        const engine::Color t = i == pageNumber ? kCurrentTint : kOtherTint;
        // Doubling turns the current tint of 0.5 into full 1, and the other tint into 0.6 with
        // alpha 0.4.
        image->setColor({std::min(1.f, t.r * 2), std::min(1.f, t.g * 2), std::min(1.f, t.b * 2), std::min(1.f, t.a * 2)});
    }
}

// The row is authored for 4:3 and follows the screen's centre lines on other shapes.
void PagingDelegate::lateUpdate() {
    const engine::Screen& s = context().screen;
    const AspectFit fit = aspectFit(static_cast<float>(s.width), static_cast<float>(s.height));
    const int n = static_cast<int>(_IndicatorArray.size());
    for (int i = 0; i < n; ++i) {
        engine::SceneObject* dot = _IndicatorArray[i].get();
        if (!dot) continue;
        // Starts from the authored place each time, so the multipliers don't build up from frame
        // to frame.
        engine::Vec3 p = dotPosition(i, n);
        p.x = alignedX(p.x, fit.x);
        p.y = alignedY(p.y, fit.y);
        dot->transform().setPosition(p);
    }
}

// Dots that are gone or already due to be destroyed are skipped, as can happen when the holder
// itself is going.
void PagingDelegate::clearDots() {
    for (auto& dot : _IndicatorArray)
        if (engine::SceneObject* o = dot.get())
            if (!o->destroyRequested()) scene().destroy(*o);
    _IndicatorArray.clear();
}

void PagingDelegate::onDestroy() { clearDots(); }

}  // namespace game
