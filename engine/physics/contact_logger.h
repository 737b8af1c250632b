#pragma once
// A diagnostic component: writes a log line for every contact and trigger call-back its object hears
// (enter and exit; stay too when `logStay` is set). Used by the physics demo scene.
#include "engine/scene/component.h"

namespace engine {

class ContactLogger : public Component {
public:
    bool logStay = false;
    /// Counts of what was heard, for tests.
    int enters = 0, stays = 0, exits = 0;

    void fields(Fields& f) override;
    void onCollisionEnter(const Collision& c) override;
    void onCollisionStay(const Collision& c) override;
    void onCollisionExit(const Collision& c) override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace engine
