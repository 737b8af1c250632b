/*
 * Picks the wrapper component for an easing type, adds it to the holder and binds it to the inner
 * action. Binding copies the inner action's duration and replaces its completion call-back, so
 * configure the inner action first and attach a completion handler to the returned wrapper
 * instead.
 */
#include "game/actions/ease_wrap.h"

#include "game/actions/ease_cubic.h"
#include "game/actions/ease_elastic.h"
#include "game/actions/ease_exponential.h"
#include "game/actions/ease_none.h"

namespace game {

CAction& addEaseWrapper(engine::SceneObject& holder, CAction& inner, EaseActionType actionType, EaseType easeType) {
    switch (actionType) {
    case EaseActionType::EaseCubic: {
        auto& w = holder.addComponent<CEaseCubic>();
        w.actionWithAction(&inner, easeType);
        return w;
    }
    case EaseActionType::EaseExponential: {
        auto& w = holder.addComponent<CEaseExponential>();
        w.actionWithAction(&inner, easeType);
        return w;
    }
    case EaseActionType::EaseElastic: {
        auto& w = holder.addComponent<CEaseElastic>();
        w.actionWithAction(&inner, easeType);
        return w;
    }
    default: {
        auto& w = holder.addComponent<CEaseNone>();
        w.actionWithAction(&inner);
        return w;
    }
    }
}

}  // namespace game
