/*
 * Actions that finish inside runAction: each calls its stored function, if any, then reports, so
 * an empty call-back still lets a containing action go on.
 */
#include "game/actions/action_call_func.h"

namespace game {

void CCallFunc::actionWithCallBack(CallBack pCompletionCallBack) {
    animationCompleteCallBack = std::move(pCompletionCallBack);
}

void CCallFunc::runAction() {
    if (animationCompleteCallBack) {
        // The copy keeps the function object alive if the call replaces the member.
        CallBack cb = animationCompleteCallBack;
        cb();
    }
    reportCompletion();
}

void CCallFuncWithObj::actionWithCallBack(CallBackWithObj pCompletionCallBack, engine::SceneObject* obj) {
    animationCompleteCallBack = std::move(pCompletionCallBack);
    mObject = obj;
}

void CCallFuncWithObj::runAction() {
    if (animationCompleteCallBack) {
        CallBackWithObj cb = animationCompleteCallBack;
        cb(mObject.get());
    }
    reportCompletion();
}

}  // namespace game
