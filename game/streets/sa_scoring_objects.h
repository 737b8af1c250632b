#pragma once
// SAScoringObjects: the base of every scoring object of the South Africa street; adds the street controller.
#include "game/streets/scoring_objects_utiliser.h"

namespace game {

class SAStreetHandler;

class SAScoringObjects : public ScoringObjectsUtiliser {
public:
    engine::Ref<SAStreetHandler> _sSAStreetHandler;

    /// Match controller, street controller (of the street in play; else the street this object stands in, or
    /// the scene's one), bonus creator and power-up controller. Members call it first thing at start.
    void InitElements();
    SAStreetHandler* street() const { return _sSAStreetHandler.get(); }
};

}  // namespace game
