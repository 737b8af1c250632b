#pragma once
// A screen made only of data: each tap on a named item goes where its link says, with the same words as the
// back key ("Close", "Quit", "Scene:<scene name>" or the name of another screen of the slot). It also logs
// when the screen has settled and when it has left, so scripted runs can follow the screen's life.
#include <string>
#include <vector>

#include "engine/scene/fields.h"
#include "game/gui/gui_items_manager.h"

namespace game {

/// One link: a tap on the item named `_Item` (exact, case-sensitive) goes to `_To`.
struct GUIItemLink {
    std::string _Item;
    std::string _To;
    void fields(engine::Fields& f);
};

class GUIItemsManagerLinks : public GUIItemsManager {
public:
    std::vector<GUIItemLink> _Links;

    /// Goes where `to` says; a screen name is shown in this screen's slot (none: nothing happens).
    void follow(const std::string& to);

    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    /// Binds the links, then starts the entry.
    void start() override;
    void fields(engine::Fields& f) override;

private:
    /// The template name: the object's name without "(Clone)".
    std::string screenName() const;
};

}  // namespace game
