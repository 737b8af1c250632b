#pragma once
// Timed self-removal of effect objects. Destroy removes its object after `_fDelay` and can leave a follow-up
// effect (a copy of `mEffect` at the object's position, unrotated) after `_fObjectInstantiateDelay`;
// AutoDestroy removes its object half a second after it starts; AutoDestruct1 after `duration`.
#include "engine/scene/component.h"
#include "engine/scene/fields.h"

namespace game {

class Destroy : public engine::Component {
public:
    float _fDelay = 0;                   ///< s until the object is removed
    engine::TemplateRef mEffect;         ///< follow-up effect; may be empty
    float _fObjectInstantiateDelay = 0;  ///< s until the follow-up appears

    void start() override;
    void fields(engine::Fields& f) override;
};

class AutoDestroy : public engine::Component {
public:
    static constexpr double kDelaySeconds = 0.5;
    void start() override;
};

class AutoDestruct1 : public engine::Component {
public:
    float duration = 1.f;  ///< s until the object is removed

    void start() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
