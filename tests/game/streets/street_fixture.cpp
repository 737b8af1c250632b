/*
 * Counts score texts by scanning the live scene, skipping those already due for removal.
 */
#include "street_fixture.h"

#include "engine/ui/screen_text.h"
#include "game/streets/score_text_handler.h"

namespace street_test {

int StreetMatch::scoreTexts(std::string* last) {
    int n = 0;
    for (game::scoreTextHandler* h : scene().findComponents<game::scoreTextHandler>()) {
        if (h->object().destroyRequested()) continue;
        ++n;
        // The caller's string stays unchanged when no counted object has a ScreenText.
        if (last)
            if (auto* t = h->object().getComponent<engine::ScreenText>()) *last = t->text();
    }
    return n;
}

}  // namespace street_test
