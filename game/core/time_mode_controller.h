#pragma once
// The clock of the time-based mode and its display links. A plain record held by the match controller,
// which runs it every frame; the in-play HUD links its texts and progress bar into it when it starts.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/screen_text.h"

namespace game {

class ProgrssbarScript;

struct TimeModeController {
    engine::Ref<engine::ScreenText> _timeText;        ///< seconds left; linked by the HUD
    engine::Ref<engine::ScreenText> _BallsCountText;  ///< linked by the HUD
    engine::Ref<engine::ScreenText> _ScoreText;       ///< linked by the HUD; the score mesh is written only
                                                      ///< while this holds text
    engine::Ref<engine::SceneObject> _BallCountMesh;  ///< object with the 3D text of the balls left
    engine::Ref<engine::SceneObject> _ScoreMesh;      ///< object with the 3D text of the score
    float TotalTimeAvailable = 60;  ///< seconds granted for the current run of the clock
    float TimeFinished = 0;         ///< not read
    float Timer = 0;                ///< seconds since StartTime
    float StartTime = 0;            ///< game time at which the clock was (re)started
    engine::Ref<ProgrssbarScript> _ProgressBarScript;  ///< the HUD's progress bar; linked by the HUD
    std::vector<int> TimeTobeAddedValues;  ///< seconds offered by each extra-time pack (4 packs)
    std::vector<int> CoinsNeededToAddTime;  ///< price of each pack

    /// "Get " + TimeTobeAddedValues[index] + " sec for " + CoinsNeededToAddTime[index]; empty text when
    /// either list has no entry `index`.
    std::string setTimeAddingTexts(int index) const;
    void fields(engine::Fields& f);
};

/// Sets the target fraction (clamped to 0..1) of the linked progress bar, which eases there; nothing when
/// none is linked.
void setProgressBarTarget(const TimeModeController& clock, float fraction);

}  // namespace game
