#pragma once
// ResetEvents: a street's multicast call-back list with no arguments: objects add an operation when they
// start, the street controller or another object invokes the list, which calls every operation in the order
// of adding. Invoking an empty list does nothing; operations of destroyed components are skipped.
#include "game/core/event_manager.h"

namespace game {

using ResetEvents = GameEventList;

}  // namespace game
