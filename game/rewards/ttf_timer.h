#pragma once
// TTF_Timer: a diagnostics display of the application timer. Every frame it shows the current time, the saved
// time and the time passed since it (each total in its unit), as "d/m/y : h-m-s"; setting `resetTimer` saves
// the current time once.
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace game {

class TTF_Timer : public engine::Component {
public:
    bool resetTimer = false;
    engine::Ref<engine::SceneObject> mCurrentDateTimeText, mSavedDateTimeText, mDateTimePassedText;

    void fields(engine::Fields& f) override;
    void update() override;
};

}  // namespace game
