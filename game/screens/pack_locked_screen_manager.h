#pragma once
// "PackLockedScreen": a pack still locked, in the level selection's sub-screen slot. It says how many stars
// of the street's previous pack open it, how many that pack holds now and what buying it costs, and sells it
// ("UnlockButton"): with the coins the pack is stored as bought, the price taken and the pack's level list
// comes up in its place; short of coins the coin counter pulses and nothing is taken.
#include "engine/scene/fields.h"
#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

class PackLockedScreenManager : public GUIItemsManager {
public:
    engine::Ref<engine::SceneObject> _CoinText;
    engine::Ref<engine::SceneObject> _PackRequirementText, _PackProgressText, _CoinRequirementText;
    engine::Ref<GameManager> sGameManager;
    engine::Ref<GUIHandler> sGUIHandler;

    void setAllTexts();
    /// Buys the pack shown; false when the wallet is short (the counter pulses).
    bool BuyPack();

    void start() override;
    void OnEntryAnimationCompleted() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override;
    void fields(engine::Fields& f) override;
};

}  // namespace game
