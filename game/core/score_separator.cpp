/*
 * Peels the score apart by repeated division by ten, then writes each digit through showOnTextMesh
 * and places its object at the slot's own x. The order of the slots in the data therefore has to
 * run from the units upwards.
 */
#include "game/core/score_separator.h"

#include "engine/render/text_mesh.h"

namespace game {

void ScoreContents::fields(engine::Fields& f) {
    f("_ScoreMesh", _ScoreMesh);
    f("Xpos", Xpos);
    f("Offset", Offset);
}

void ScoreSeparator::fields(engine::Fields& f) {
    f("_ScoreContents", _ScoreContents);
    f("mvPosToSet", mvPosToSet);
}

void ScoreSeparator::arangeScore(int mnscore) {
    _ScoresToShow.clear();
    // Digits of the magnitude, units first; a negative score (never produced by play) shows its digits.
    long long rest = mnscore < 0 ? -static_cast<long long>(mnscore) : mnscore;
    // For 407 this stores 7, 0, 4, so inner zeros are kept; for 0 it stores nothing and no mesh is
    // touched.
    while (rest > 0) {
        _ScoresToShow.push_back(static_cast<int>(rest % 10));
        rest /= 10;
    }
    for (std::size_t i = 0; i < _ScoresToShow.size() && i < _ScoreContents.size(); ++i) {
        mnTemp = _ScoresToShow[i];
        ScoreContents& slot = _ScoreContents[i];
        engine::SceneObject* digit = slot._ScoreMesh.get();
        if (!digit) continue;
        showOnTextMesh(*digit, std::to_string(mnTemp));
        engine::Transform& t = digit->transform();
        mvPosToSet = t.localPosition();
        // Starts from Xpos rather than the current x, so the shift of a "1" does not add up over
        // repeated calls.
        mvPosToSet.x = slot.Xpos;
        if (mnTemp == 1) mvPosToSet.x += slot.Offset;
        t.setLocalPosition(mvPosToSet);
    }
}

void showOnTextMesh(engine::SceneObject& meshObject, const std::string& text) {
    if (auto* mesh = meshObject.getComponent<engine::TextMesh>()) mesh->setText(text);
}

}  // namespace game
