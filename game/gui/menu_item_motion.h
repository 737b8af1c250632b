#pragma once
// The motion the item animations share: on a holder object, a move of the item to a viewport point and a scale
// to a local scale (both eased as the settings say) and, for an item with an image or a text, a colour change,
// all over one duration; when all three are done, `done` is called.
#include "engine/scene/math.h"
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"
#include "game/actions/ease_type.h"

namespace game {

struct ItemMotion {
    engine::Vec2 endPos{0.f};
    engine::Vec2 endScale{1.f};
    engine::Color endColor{1, 1, 1, 1};
    float duration = 1.f;
    EaseActionType actionType = EaseActionType::EaseNormal;
    EaseType easeType = EaseType::EaseIn;
};

/// Builds the actions on `holder` and runs them (the first advance is on the next frame).
void runItemMotion(engine::SceneObject& holder, engine::SceneObject& item, const ItemMotion& motion, CallBack done);

/// Puts the item at the motion's end state at once (EaseNone).
void jumpToMotionEnd(engine::SceneObject& item, const ItemMotion& motion);

}  // namespace game
