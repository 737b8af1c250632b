#pragma once
// Randomness for the look of an effect only (turns, scatter, lifetimes of pieces). It is drawn from a
// generator of the effect's own, seeded from the frame and the effect's position, so showing an effect never
// moves the game's seeded random sequence: a level plays out the same with or without its effects.
#include "engine/time/random.h"

namespace engine {
class Component;
}

namespace game {

engine::Random effectRandom(const engine::Component& effect);

}  // namespace game
