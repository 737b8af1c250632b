#pragma once
// Opens a web page (an app's store page, the privacy policy) in the system's browser; the game keeps running.
// Only http(s) addresses are opened; a headless run logs the address and opens nothing.
#include <string>

#include "engine/scene/engine_context.h"

namespace engine {

/// True when the page was handed to the system (or, headless, logged as it would have been).
bool openWebAddress(const EngineContext& context, const std::string& url);

}  // namespace engine
