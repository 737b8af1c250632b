#pragma once
// Explosion flashes: an effect object that names itself "FxExplo" + the frame it was made in (so several live
// blasts stay apart by name) and removes itself 5 s later. Explosion2 also turns to a random heading, so
// repeated blasts never look alike, and dims the light of its child "ExploLight" as the fireball burns out;
// Explosion3 dims without the turn.
#include <string>

#include "engine/scene/component.h"

namespace game {

class Explosion : public engine::Component {
public:
    /// Seconds from creation to removal.
    static constexpr double kLifeSeconds = 5.0;

    void awake() override;
    void start() override;
};

class Explosion2 : public engine::Component {
public:
    std::string FxName;
    /// Range the flash light loses per second.
    static constexpr float kLightFadePerSecond = 6.5f;

    void awake() override;
    void start() override;
    void update() override;
    void fields(engine::Fields& f) override;

protected:
    /// Whether the effect turns to a random heading when made.
    virtual bool turns() const { return true; }
};

class Explosion3 : public Explosion2 {
protected:
    bool turns() const override { return false; }
};

}  // namespace game
