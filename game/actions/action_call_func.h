#pragma once
// Call-back actions: they call their function and report their own completion, both inside runAction.
#include <functional>

#include "engine/scene/ref.h"
#include "engine/scene/scene_object.h"
#include "game/actions/action.h"

namespace game {

class CCallFunc : public CAction {
public:
    CallBack animationCompleteCallBack;

    void actionWithCallBack(CallBack pCompletionCallBack);
    void runAction() override;
};

/// The call-back type of CCallFuncWithObj: takes the stored scene object (nullptr once it is gone).
using CallBackWithObj = SharedCall<engine::SceneObject*>;

class CCallFuncWithObj : public CAction {
public:
    CallBackWithObj animationCompleteCallBack;
    engine::Ref<engine::SceneObject> mObject;

    void actionWithCallBack(CallBackWithObj pCompletionCallBack, engine::SceneObject* obj);
    void runAction() override;
};

}  // namespace game
