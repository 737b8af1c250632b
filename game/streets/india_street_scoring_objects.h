#pragma once
// IndiaStreetScoringObjects: the base of every scoring object of the India street; adds the street controller.
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

class IndiaStreetHandler;

class IndiaStreetScoringObjects : public ScoringObjectsUtiliser {
public:
    engine::Ref<IndiaStreetHandler> _sIndiaStreetHandler;

    /// Match controller, the street controller of the street in play, bonus creator and power-up controller.
    void InitElements();
};

}  // namespace game
