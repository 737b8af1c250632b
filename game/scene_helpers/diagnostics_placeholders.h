#pragma once
// Two camera attachments kept for the scenes that name them: the frame-rate display and the leak report
// have no behaviour in this game (the FPS meter and the run report do that work).
#include "engine/scene/component.h"

namespace game {

class FpsScr : public engine::Component {};
class DetectLeaks : public engine::Component {};

}  // namespace game
