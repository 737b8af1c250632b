#pragma once
// WiScoringObjects: the base of every scoring object of the West Indies street; adds the street controller.
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

class WiStreetHandler;

class WiScoringObjects : public ScoringObjectsUtiliser {
public:
    engine::Ref<WiStreetHandler> _sWiStreetHandler;

    /// Match controller, street controller (of the street in play; else the street this object stands in, or
    /// the scene's one), bonus creator and power-up controller. Members call it first thing at start.
    void InitElements();
    WiStreetHandler* street() const { return _sWiStreetHandler.get(); }
};

}  // namespace game
