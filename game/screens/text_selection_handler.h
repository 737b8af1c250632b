#pragma once
// TextSelectionHandler: fills a pack's level list from the catalogue when it starts: for each of its ten
// levels the objective under the level's button ("Level<n>Objective") and the star image of the stars won
// so far ("Level<n>Stars"), n = 1..10 being the level's place in the pack. The list names its first level
// (startingLevelIndex, 1..90); the records are the catalogue's own.
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/core/levels_details.h"

namespace game {

class GUIHandler;

class TextSelectionHandler : public engine::Component {
public:
    static constexpr int kLevelsPerList = 10;

    /// The pack's ten records, copied from the catalogue when the list starts.
    std::vector<LevelsDetails> _currentLevelDetails;
    engine::Ref<GUIHandler> _sGUIHandler;
    int startingLevelIndex = 1;
    bool setLevelIndexes = false;

    /// The level number (1..90) at list position 0..9, or 0.
    int levelAt(int position) const;
    /// Writes every level's objective and star image.
    void fillTexts();

    void start() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
