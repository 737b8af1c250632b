#pragma once
// ConeHandler: a part of the second gelato van, and the cone the van chain brings: its lights only step the
// chain; its cone counts towards the gelato chain and pays out two 1000 tokens. It leaves with the round.
#include "game/streets/wi/van_family_handler.h"

namespace game {

class ConeHandler : public VanFamilyHandler {
public:
    ConeHandler() { pauseCountdowns({&DelayTimer}); }
    TimerCount DelayTimer;

    void CollidedThis(engine::Transform& other, engine::Vec3 PointCollided, POWERUPTYPE _curPowerUp) override;
    void Replay();

    void start() override;
    void onDestroy() override;

protected:
    float blinkInterval() const override { return _fdelayTime; }

private:
    void subscribe(bool on);
    bool subscribed_ = false;
};

}  // namespace game
