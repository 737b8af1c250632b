#pragma once
// The street's digit display of the level-mode score: one 3D text object per digit position, units first.
// Each street controller holds one (`_scoreSeparator`) and offers it through StreetScoreDisplay, which is
// how the match controller finds it on the street it has placed.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/math.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"

namespace game {

/// One digit position: the object carrying the digit's 3D text, its local x and the extra shift of a "1".
struct ScoreContents {
    engine::Ref<engine::SceneObject> _ScoreMesh;  ///< object with the text mesh that shows the digit
    float Xpos = 0;                               ///< local x of the digit
    float Offset = 0;                             ///< extra x shift for the narrow "1"
    void fields(engine::Fields& f);
};

/// Shows a score on the street, digit by digit.
struct ScoreSeparator {
    std::vector<ScoreContents> _ScoreContents;  ///< one per digit position, units first
    std::vector<int> _ScoresToShow;             ///< digits of the last score shown, units first
    int mnTemp = 0;
    engine::Vec3 mvPosToSet{0, 0, 0};

    /// Splits `mnscore` into digits (0 gives none); digit i goes to _ScoreContents[i] at (Xpos, y, z), a "1"
    /// moved on by Offset. Positions beyond the score's length keep what they showed; extra digits beyond the
    /// display's positions are not shown.
    void arangeScore(int mnscore);
    void fields(engine::Fields& f);
};

/// Puts `text` on the 3D text mesh carried by `meshObject` (nothing when it carries none). Used for every
/// 3D text the match writes: street digits, level-mode ball count, time-mode meshes.
void showOnTextMesh(engine::SceneObject& meshObject, const std::string& text);

/// Implemented by each street controller beside its Component base: the street's score display.
class StreetScoreDisplay {
public:
    virtual ~StreetScoreDisplay() = default;
    virtual ScoreSeparator& scoreSeparator() = 0;
};

}  // namespace game
