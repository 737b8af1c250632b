#pragma once
// A text item. Its screen text is authored at the reference size; while a viewport ratio exists the text's
// size, outline and pixel offset follow the ratio and the item's scale, as images' rectangles do, so texts
// keep their place inside buttons and panels at any screen size. A text given a box (`_FitBox`, reference
// pixels) is fitted into it whenever its text or size changes: wrapped to the box's width and, when still too
// big, made smaller down to `_MinFontSize` (long objectives in panels, pills and pop-ups).
#include <string>

#include "engine/scene/math.h"
#include "game/gui/gui_item.h"

namespace game {

class GUIItemText : public GUIItem {
public:
    engine::Vec2 _FitBox{0.f};  ///< width and height to fit the text into, reference pixels; 0: no fitting
    float _MinFontSize = 0.f;   ///< the smallest size a fitted text is made, reference pixels (0: its own size)

    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

private:
    bool mbTextBaseRead = false;
    float mfBaseSize = 0.f;
    float mfBaseOutline = 0.f;
    engine::Vec2 mvBaseOffset{0.f};
    float mfAppliedRatio = -1.f;
    engine::Vec2 mvAppliedScale{-1.f};
    std::string mStrSource;  // the text as written, before fitting
    std::string mStrFitted;  // what fitting made of it
    // What the last fit was made for and the size it chose: a pop-in rescales it without fitting again.
    std::string mStrFittedFrom, mStrFittedFont;
    float mfFittedSize = 0.f, mfFittedBase = 0.f, mfFittedSpacing = 0.f;
    engine::Vec2 mvFittedBox{0.f};
    bool mbFitted = false;
    void fit(engine::ScreenText& text, float ratio, engine::Vec2 scale);
};

}  // namespace game
