// The menus by taps and the back key: every menu screen is reached from the main menu and left again, play is
// reached from it and left back to it, input goes only to the screen in front while a modal one is up, the
// sound switches are stored, applied at once and read again at the next start.
#include <set>

#include "engine/audio/audio_device_null.h"
#include "engine/storage/store.h"
#include "game/audio/sound_manager.h"
#include "game/platform/external_interface_handler.h"
#include "game/screens/player_selection_screen.h"
#include "game/screens/screen_autoplay.h"
#include "game/screens/screen_items.h"
#include "game/screens/shop_showroom.h"
#include "tests/game/screens/screens_fixture.h"

using namespace screens_test;

namespace {

// The tests drive a running game from outside: build starts it, reach waits for a screen, and tap,
// key or leaveBy moves on to the next one. Results are read from the scene, the match controller,
// the store and the log. A failed reach is mostly an ASSERT, because every later tap needs the
// expected screen in front.
struct Menus : Screens {
    /// The screen settled, and a moment more for what comes with it (the settings' customisation slot).
    bool reach(const std::string& screen) {
        const bool ok = waitFor(screen);
        run(0.2);
        return ok;
    }
    // The key is held for one whole frame and released before the next two, so press and release
    // fall in different frames and their effect has time to show.
    void key(const char* name = "Escape") {
        rt->input().pressKey(name);
        frames(1);
        rt->input().releaseKey(name);
        frames(2);
    }
    /// A tap on a button, or the back key for "Escape".
    void leaveBy(const std::string& how) {
        if (how == "Escape") key();
        else tap(how);
    }
    // Looked up again on each call, because a test may build the game more than once and a kept
    // pointer would belong to the earlier run.
    game::MusicPlayer* music() { return game::SoundManager::Instance(rt->scene()).music(); }
    game::SoundPlayer* effects() { return game::SoundManager::Instance(rt->scene()).effects(); }
    // Goes through rt, so it can be used in the set-up callback given to build as well as after
    // it.
    engine::Store& store() { return *rt->context().store; }
};

TEST_F(Menus, EveryMenuScreenIsReachedFromTheMenuAndLeftByItsButtonOrTheBackKey) {
    build(0);
    ASSERT_TRUE(reach("MainScreen"));
    struct Trip {
        const char* tap;
        const char* screen;
        const char* back;
    };
    // Three screens, each left once by its button and once by the back key. Each trip ends on the
    // main screen, which is where the next one has to start.
    for (const Trip& t : {Trip{"Setting", "SettingsPage", "BackButton"}, Trip{"Setting", "SettingsPage", "Escape"},
                          Trip{"TutorialButton", "TutorialScreen", "CloseButton"},
                          Trip{"TutorialButton", "TutorialScreen", "Escape"},
                          Trip{"PlayButton", "LevelSelectionScreen", "BackButtonFromLevLod"},
                          Trip{"PlayButton", "LevelSelectionScreen", "Escape"}}) {
        SCOPED_TRACE(std::string(t.tap) + " / " + t.back);
        tap(t.tap);
        ASSERT_TRUE(reach(t.screen));
        leaveBy(t.back);
        ASSERT_TRUE(reach("MainScreen"));
    }
    // The shop is a way out of its own and back.
    tap("CoinsButton");
    ASSERT_TRUE(reach("ShopScreen"));
    leaveBy("BackButton");
    ASSERT_TRUE(reach("MainScreen"));
    // Opening the settings after the shop shows that the menu still answers taps once the shop has
    // been left.
    tap("Setting");
    EXPECT_TRUE(reach("SettingsPage"));
}

TEST_F(Menus, PlayIsReachedFromTheMenuAndOnlyThePauseScreenAnswersWhileItIsUp) {
    build(0);
    ASSERT_TRUE(reach("MainScreen"));
    tap("TimeAttackButton");
    ASSERT_TRUE(reach("LevelLoadedScreen"));
    EXPECT_EQ(gm->_GAMEMODE, game::GAMEMODE::TIMEBASED);
    // Touches made before the start button is up start nothing, so the tap waits for its entry to
    // finish.
    run(2.5);
    tap("StartButton");
    ASSERT_TRUE(reach("TimeAttackHUDScreen"));
    run(1.2);
    // True only when the pause screen exists, has settled and the match is paused. A missing
    // screen gives false, so it can be polled from the frame of the tap onwards.
    auto pauseUp = [&] {
        engine::SceneObject* p = rt->scene().find("PauseScreen(Clone)");
        auto* s = p ? p->getComponent<game::GUIItemsManager>() : nullptr;
        return s && s->State() == game::eGUI_ITEMS_MANAGER_STATE::Settled &&
               gm->_eGameStatesType == game::eGameStates::GamePaused;
    };
    tap("PauseButton");
    // Waits at most 120 frames, about two seconds; the assertion after the loop decides whether
    // the screen came.
    for (int i = 0; i < 120 && !pauseUp(); ++i) frames(1);
    ASSERT_TRUE(pauseUp());
    run(1.0);
    // The HUD beneath takes neither taps nor the back key: the back key resumes, once.
    tap("PauseButton");
    EXPECT_TRUE(pauseUp());
    key();
    // A second is long enough to expose a key press that also reached the HUD, since that would
    // have paused the match again.
    run(1.0);
    EXPECT_NE(gm->_eGameStatesType, game::eGameStates::GamePaused) << "the pause screen's back key resumes";
    EXPECT_FALSE(rt->scene().find("PauseScreen(Clone)"));
    // Quit leads home.
    tap("PauseButton");
    for (int i = 0; i < 120 && !pauseUp(); ++i) frames(1);
    run(1.0);
    tap("QuitButton");
    EXPECT_TRUE(reach("MainScreen"));
}

TEST_F(Menus, SoundSwitchesAreStoredAppliedAtOnceAndReadAgainAtTheNextStart) {
    build(0);
    ASSERT_TRUE(reach("MainScreen"));
    // The first start switches both on.
    EXPECT_EQ(store().getString("MusicValue"), "MusicON");
    EXPECT_EQ(store().getString("SoundValue"), "SFXON");
    tap("Setting");
    ASSERT_TRUE(reach("SettingsPage"));
    // The switch is named after its present state, so tapping "MusicON" turns the music off, and
    // the same switch is tapped as "MusicOFF" further down.
    tap("MusicON");
    EXPECT_EQ(store().getString("MusicValue"), "MusicOFF");
    ASSERT_TRUE(music());
    EXPECT_TRUE(music()->_Mute);
    tap("SFXON");
    EXPECT_EQ(store().getString("SoundValue"), "SFXOFF");
    ASSERT_TRUE(effects());
    EXPECT_TRUE(effects()->_Mute);
    tap("MusicOFF");
    EXPECT_EQ(store().getString("MusicValue"), "MusicON");
    EXPECT_FALSE(music()->_Mute);

    // The next start: what was stored (and only the four known texts) is applied before anything plays.
    struct Case {
        const char* music;
        const char* sound;
        bool musicMuted, effectsMuted;
    };
    // The third case stores "loud", which is no known text: the music must stay unmuted, while the
    // valid "SFXOFF" beside it still mutes the effects.
    for (const Case& c : {Case{"MusicOFF", "SFXON", true, false}, Case{"MusicON", "SFXOFF", false, true},
                          Case{"loud", "SFXOFF", false, true}}) {
        SCOPED_TRACE(std::string(c.music) + " " + c.sound);
        build(0, false, [&] {
            // Marks the game as launched before; a first start would switch both sounds on and
            // hide what was stored.
            store().setInt("FirstLaunch", 1);
            store().setString("MusicValue", c.music);
            store().setString("SoundValue", c.sound);
        });
        ASSERT_TRUE(reach("MainScreen"));
        EXPECT_EQ(music()->_Mute, c.musicMuted);
        EXPECT_EQ(effects()->_Mute, c.effectsMuted);
        EXPECT_EQ(store().getString("MusicValue"), c.music) << "an unknown text is left as it is";
        tap("Setting");
        ASSERT_TRUE(reach("SettingsPage"));
        // The switch shows the stored state: it is found under that state's name.
        EXPECT_TRUE(rt->scene().find("SettingsPage(Clone)")->find(c.sound));
    }
}

}  // namespace

namespace {

TEST_F(Menus, TheInPlayHintPicksEachMessageOfItsStreetAndLeavesWithItsHud) {
    build(1);
    ASSERT_TRUE(waitFor("LevelLoadedScreen"));
    run(2.0);
    tap("StartButton");
    ASSERT_TRUE(reach("TimeAttackHUDScreen"));
    // A set drops repeats, so its size is the number of different texts seen over all the
    // openings.
    std::set<std::string> shown;
    // Far more openings than hints: with an even random pick among three, 24 draws would miss one
    // of them only about once in 5,600 runs.
    for (int i = 0; i < 24; ++i) {
        gui->LoadInsructionScreen();
        // The text is read while the hint is up; the 3.5 seconds that follow give it time to
        // close.
        run(0.8);
        shown.insert(textOf("InsructionText"));
        run(3.5);
        EXPECT_FALSE(rt->scene().find("InsructionScreen(Clone)")) << "the hint closes itself";
    }
    EXPECT_EQ(shown.size(), 3u) << "every one of the street's three hints";
    // Needed beside the size check, because an empty text would count as one of the three.
    EXPECT_FALSE(shown.count("")) << "a hint always has its text";
}

}  // namespace

namespace {

TEST_F(Menus, TheListeningOptOutIsOfferedOnlyByItsBuildAndFollowsTheHostsAnswer) {
    for (auto build : {game::eEXTERNAL_Build_Type::FreeWithAlphonso, game::eEXTERNAL_Build_Type::Custom}) {
        SCOPED_TRACE(static_cast<int>(build));
        // The loop variable hides the fixture's build method, hence the qualified call. The build
        // type is set in the callback, before the settings page is opened.
        Screens::build(0, false, [&] { game::ExternalInterfaceHandler::Instance(rt->scene()).meBuildType = build; });
        ASSERT_TRUE(reach("MainScreen"));
        tap("Setting");
        ASSERT_TRUE(reach("SettingsPage"));
        engine::SceneObject* page = rt->scene().find("SettingsPage(Clone)");
        const bool offered = build == game::eEXTERNAL_Build_Type::FreeWithAlphonso;
        EXPECT_EQ(game::itemShown(page->find("OptOutText")), offered);
        EXPECT_EQ(game::itemShown(page->find("OptOutOn")), offered) << "the microphone is off: the way to turn it on";
        EXPECT_FALSE(game::itemShown(page->find("OptOutOff")));
        // For the other build type the page must show none of the three items, and there is
        // nothing to tap.
        if (!offered) continue;
        // Emptied so that the two request checks see only what this tap causes.
        log.clear();
        tap("OptOutOn");
        run(0.5);
        EXPECT_TRUE(log.contains("request: MicStatus 1"));
        EXPECT_FALSE(log.contains("request: MicStatus 0")) << "the hidden button in the same place takes no tap";
        EXPECT_TRUE(game::itemShown(page->find("OptOutOff"))) << "the host turned it on: the way to turn it off";
        EXPECT_FALSE(game::itemShown(page->find("OptOutOn")));
        EXPECT_TRUE(game::itemShown(page->find("OptOutOffLabel")));
        EXPECT_FALSE(game::itemShown(page->find("OptOutOnLabel")));
    }
}

}  // namespace

namespace {

TEST_F(Menus, TheSettingsPageShowsTheBatsmanAndItsCardsBesideThePanel) {
    build(0);
    ASSERT_TRUE(reach("MainScreen"));
    tap("Setting");
    ASSERT_TRUE(reach("SettingsPage"));
    auto* room = rt->scene().findComponent<game::ShopShowroom>();
    ASSERT_TRUE(room && room->figure()) << "the batsman stands on his plinth beside the panel";
    engine::SceneObject* panel = rt->scene().find("SettingsPage(Clone)")->find("Panel");
    const engine::Rect p = panel->getComponent<engine::ScreenImage>()->pixelRect();
    // Where a finger finds a card: through its list's own camera.
    auto& finder = rt->scene().createObject("CardFinder").addComponent<game::ScreenAutoplay>();
    // Only its itemRect lookup is wanted; the test does the touching itself.
    finder.setEnabled(false);
    for (const char* change : {"PlayerChange", "BatChange"}) {
        SCOPED_TRACE(change);
        tap(change);
        run(1.0);
        // The cast gives null when another kind of screen is current, and the assertion then stops
        // the test before the list is used.
        auto* list = dynamic_cast<game::PlayerSelectionScreen*>(gui->_PlayerCustomizationSubScreenManager->currentScreen());
        ASSERT_TRUE(list);
        const engine::Rect card = finder.itemRect(*list, list->itemOf(list->curIndex, "Card"));
        ASSERT_GT(card.width, 0.f) << "the card is in view";
        // The card may touch the panel's right edge but not overlap it: for a panel at x 100 and
        // 400 wide, the card must start at 500 or beyond.
        EXPECT_GE(card.x, p.x + p.width) << "the card stands clear of the settings panel";
        const engine::Rect close = finder.itemRect(*list, list->itemOf(list->curIndex, "Close"));
        // The name is copied before the touch, since the list's object may be gone when it is
        // searched for afterwards.
        const std::string shown = list->object().name();
        rt->input().pressTouch(0, close.center());
        frames(1);
        rt->input().releaseTouch(0, close.center());
        run(0.8);
        EXPECT_FALSE(rt->scene().find(shown)) << "its X puts the card away";
    }
    tap("BackButton");
    ASSERT_TRUE(reach("MainScreen"));
    EXPECT_FALSE(rt->scene().findComponent<game::ShopShowroom>()) << "the batsman goes with the page";
}

}  // namespace
