#pragma once
// TutorialArrowOnScreen: shows the tutorial arrow in front of the loaded screen's dimming layer. The arrow is
// placed and bobs in the street (TutorialMovement), but the screens are drawn over everything the cameras
// show, so the dim would grey it out: its picture is drawn instead as a screen image between the dim and the
// screen's panel, where the game camera sees the arrow, as long as it appears on screen and pointing the way
// it points there (the nearest of right, up, left and down). The 3D arrow itself is not drawn.
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class TutorialArrowOnScreen : public engine::Component {
public:
    std::string mStrRightTexture = "play_tutorial_arrow_right";  ///< the arrow pointing right (tail at the left)
    std::string mStrUpTexture = "play_tutorial_arrow_up";        ///< the arrow pointing up (tail at the bottom)
    float mfLength = 1.2f;      ///< world units from the tip (the object's origin) back along its up direction
    float mfThickness = 0.47f;  ///< the pictures' width across the arrow, in parts of their length
    float mfDepth = 0.5f;       ///< drawing order: over the loaded screen's dim (0), under its panel (1)
    engine::Ref<engine::SceneObject> mgPicture;

    void start() override;
    void lateUpdate() override;
    void onDestroy() override;
    void fields(engine::Fields& f) override;

private:
    void place();
};

}  // namespace game
