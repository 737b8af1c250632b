#pragma once
// IndiaStreetScoringObjects: the base of every scoring object of the India street; adds the street controller.
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

class IndiaStreetHandler;

class IndiaStreetScoringObjects : public ScoringObjectsUtiliser {
public:
    engine::Ref<IndiaStreetHandler> _sIndiaStreetHandler;

    /// Match controller, street controller (of the street in play; else the street this object stands in, or
    /// the scene's one), bonus creator and power-up controller. Members call it first thing at start.
    void InitElements();
    IndiaStreetHandler* street() const { return _sIndiaStreetHandler.get(); }
};

}  // namespace game
