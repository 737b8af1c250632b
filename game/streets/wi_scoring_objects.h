#pragma once
// WiScoringObjects: the base of every scoring object of the West Indies street; adds the street controller.
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

class WiStreetHandler;

class WiScoringObjects : public ScoringObjectsUtiliser {
public:
    engine::Ref<WiStreetHandler> _sWiStreetHandler;

    /// Match controller, the street controller of the street in play, bonus creator and power-up controller.
    void InitElements();
};

}  // namespace game
