#pragma once
// The page dots of a paged list: one copy of the dot template per page in a row centred on the base position
// (viewport units), the current page's dot lit and the others dimmed. Made by the list (ScrollAndPaging) on
// its own holder object; the dots go when the holder goes.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"

namespace game {

class PagingDelegate : public engine::Component {
public:
    /// Tints as the list gives them: half strength is the dot's own colour (so they are drawn doubled).
    static constexpr engine::Color kCurrentTint{0.5f, 0.5f, 0.5f, 0.5f};
    static constexpr engine::Color kOtherTint{0.3f, 0.3f, 0.3f, 0.2f};

    engine::TemplateRef _IndicatorTemplate;
    engine::Vec3 _PositionDiff{0.f};
    engine::Vec3 _BasePosition{0.f};
    std::vector<engine::Ref<engine::SceneObject>> _IndicatorArray;
    int miNumberOfPages = 1;

    /// Replaces the dots with `numberOfPages` new ones.
    void OnSetNumberOfPages(int numberOfPages);
    /// Lights dot `pageNumber` (1-based) and dims the others.
    void OnPageChanged(int pageNumber);
    /// The authored place of dot `i` (0-based) of `n`.
    engine::Vec3 dotPosition(int i, int n) const;

    void lateUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void clearDots();
};

}  // namespace game
