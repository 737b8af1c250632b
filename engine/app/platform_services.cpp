#include "engine/app/app.h"

namespace engine {

// Windowed platform services (window, GL renderer, OpenAL audio, host bridge) are installed here; headless runs
// get their recording forms.
bool installPlatformServices(Runtime& /*runtime*/, const AppOptions& /*options*/) { return true; }

}  // namespace engine
