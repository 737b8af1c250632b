/*
 * Tests the address before the headless switch, so a headless run refuses the same addresses as a
 * run with a browser.
 */
#include "engine/host/open_web_address.h"

#include <SDL.h>

#include "engine/app/log.h"
#include "engine/host/web_requests.h"

namespace engine {

bool openWebAddress(const EngineContext& context, const std::string& url) {
    if (!WebRequests::isWebUrl(url)) {
        // Refused text can be of any length, so the log line keeps its first 200 bytes.
        logLine("open: not an http(s) address, not opened: \"" + url.substr(0, 200) + "\"");
        return false;
    }
    if (context.options.headless) {
        logLine("open: " + url + " (headless: no browser)");
        return true;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        logLine("open: the system could not open " + url + " (" + SDL_GetError() + ")");
        return false;
    }
    logLine("open: " + url);
    return true;
}

}  // namespace engine
