#pragma once
// The level-loading screen: "LevelLoadingScreen" (a level chosen from a pack's list, in a slot of its own over
// the hidden level selection; "PlayButton" starts it, "BackButton" closes it and the selection comes back),
// and, after a result screen, "LevelLoadingScreenFromReplay" (the level again) and
// "LevelLoadingScreenFromNext" (the next level), in the main slot. It shows the level's number, objective,
// balls, best score, stars and price, offers bomb and splitter balls for 10 coins each (as many as the level
// allows), and starts the level when its price is paid: the slot loads "LevelLoadedScreen", the backdrop
// closes and the interface controller restarts the level or starts the next one. Without the coins the
// not-enough-coins pop-up opens over it and the coin counter pulses.
#include <array>

#include "engine/scene/ref.h"
#include "game/gui/gui_items_manager.h"

namespace game {

class GameManager;
class GUIHandler;

/// Which way the screen was reached.
enum class ScreenType : int { FirstTime = 0, Replay = 1, Next = 2 };

class LevelLoadingScreenManager : public GUIItemsManager {
public:
    static constexpr int kPowerUpPrice = 10;

    ScreenType _ScreenType = ScreenType::Replay;
    engine::Ref<GameManager> _sGameManager;
    engine::Ref<GUIHandler> _sGUIHANDLER;
    engine::Ref<engine::SceneObject> BestScoreText, CoinNeededText, _CoinText;
    std::array<engine::Ref<engine::SceneObject>, 3> StarObject;
    int miSplitterPowerUpToBuy = 0, miBombPowerUpToBuy = 0;

    /// Fills the texts of the chosen level and the two power-up buttons.
    void setLevelObjective();
    /// Enables each power-up button exactly while purchases of it are left.
    void ConditionTabs();
    /// Pays the price and starts the level (replay or next); the pop-up when the wallet is short.
    void startLevel();
    /// Home: the main menu (the level again while the game has none).
    void gotoHome();
    /// Back: the list's screen closes; the others go home.
    void goBack();
    /// The price this screen's start button charges and shows.
    int price() const;
    /// A payment was refused (the wallet was short) since the screen opened.
    bool refused() const { return mbRefused; }

    void start() override;
    void OnExitAnimationCompleted() override;
    void OnBackButton() override;
    void fields(engine::Fields& f) override;

private:
    void buyPowerUp(bool bomb);
    bool pay(int coins);
    bool mbStarted = false;
    bool mbRefused = false;
};

std::span<const char* const> enumNames(ScreenType);

}  // namespace game
