// The sound manager on the recording audio device with the game's sound boxes: effects overlap, a new tune
// replaces the old, unknown names play nothing, clips loaded on demand are loaded once, volume and mute
// survive a restart, and slow motion halves the pitch.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/assets/asset_checks.h"
#include "engine/assets/asset_library.h"
#include "engine/audio/audio_device_null.h"
#include "engine/audio/audio_source.h"
#include "game/audio/sound_manager.h"

namespace fs = std::filesystem;
using namespace game;
using engine::AudioRequest;

namespace {

const std::string kClick = "April 12-Cricket Sfx-Button click 1";
const std::string kBrick = "April 3 -sfx- india - brick hit";  // not assigned to the effect box

// One run of the game scene with the sound boxes, on a store kept in `dir`.
struct GameRun {
    // The order matters: the recording device is in place before the sound boxes are created, and
    // the boxes get a frame before the manager is asked for, since it looks for them in the scene.
    explicit GameRun(const fs::path& dir) {
        engine::RuntimeConfig c;
        c.dataDir = dir;
        rt = std::make_unique<engine::Runtime>(c);
        audio = &engine::AudioDeviceNull::install(*rt);
        rt->scene().instantiate("SoundBoxes");
        rt->frame(1.0 / 60);
        sound = &SoundManager::Instance(rt->scene());
    }
    // Both accessors dereference what the manager found, so they may be used only when the boxes
    // exist.
    SoundPlayer& fx() { return *sound->effects(); }
    MusicPlayer& music() { return *sound->music(); }
    engine::Store& store() { return rt->store(); }

    // Owns the scene and everything in it. The manager pointer below lives no longer than this,
    // and dangles earlier if a test destroys the manager.
    std::unique_ptr<engine::Runtime> rt;
    engine::AudioDeviceNull* audio = nullptr;
    SoundManagerImplementation* sound = nullptr;
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        std::random_device rd;
        // A random name gives each test its own store, even when several test processes run at
        // once.
        dir = fs::temp_directory_path() / ("street-sound-" + std::to_string(rd()) + std::to_string(rd()));
    }
    ~SoundManagerTest() override {
        std::error_code ec;
        // The error code form does not throw, which matters in a destructor. The runs are locals
        // of the test body, so they have let go of the folder by now.
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

TEST_F(SoundManagerTest, TheManagerIsMadeOnFirstUseAndFindsBothBoxes) {
    GameRun run(dir);
    ASSERT_TRUE(run.sound->effects());
    ASSERT_TRUE(run.sound->music());
    EXPECT_EQ(run.sound->object().name(), "SoundManagerImplementation");
    EXPECT_EQ(&SoundManager::Instance(run.rt->scene()), run.sound);
    // The fallback of -1 tells a stored value from a missing one: starting the manager must have
    // written the defaults.
    for (auto [key, value] : {std::pair{"SFXVolume", 1.f}, {"BGVolume", 1.f}}) EXPECT_EQ(run.store().getFloat(key, -1), value);
    EXPECT_EQ(run.store().getInt("SFXVolumeMute", -1), 0);
    EXPECT_EQ(run.store().getInt("BGVolumeMute", -1), 0);

    const engine::Ref<SoundManagerImplementation> first = run.sound;
    run.rt->scene().destroy(run.sound->object());
    // The destruction takes effect during this frame; after it both the reference and the current
    // manager read as empty.
    run.rt->frame(1.0 / 60);
    EXPECT_FALSE(first);
    EXPECT_EQ(SoundManager::current(), nullptr);
    // Asking again makes a new manager, which has to find the boxes that are still in the scene.
    // The count below shows that the old one is really gone.
    SoundManagerImplementation& again = SoundManager::Instance(run.rt->scene());
    EXPECT_EQ(SoundManager::current(), &again);
    EXPECT_TRUE(again.effects());
    EXPECT_EQ(run.rt->scene().findComponents<SoundManagerImplementation>().size(), 1u);
}

TEST_F(SoundManagerTest, EffectsOverlapAndANewTuneReplacesTheOld) {
    GameRun run(dir);
    run.sound->PlaySFX(kClick);
    run.sound->PlaySFX(kClick);
    EXPECT_EQ(run.audio->heard(AudioRequest::OneShot).size(), 2u);
    // Both effects are still sounding, so the second click did not cut off the first.
    EXPECT_EQ(run.audio->soundingCount(), 2);

    run.sound->PlayBGMusic("South Africa Game Tune");
    run.sound->PlayBGMusic("India Game Tune");
    auto plays = run.audio->heard(AudioRequest::Play);
    // Fatal on a wrong size, because the next line indexes the second entry.
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[1].clip, "India Game Tune");
    EXPECT_EQ(run.music().source()->clip(), "India Game Tune");
    EXPECT_TRUE(run.music().source()->isPlaying());

    run.sound->OnPause();
    EXPECT_FALSE(run.music().source()->isPlaying());
    run.sound->OnResume();
    EXPECT_TRUE(run.music().source()->isPlaying());
    run.sound->OnStop();
    EXPECT_FALSE(run.music().source()->isPlaying());
}

TEST_F(SoundManagerTest, UnknownNamesPlayNothingAndOnDemandClipsLoadOnce) {
    engine::LogCapture log(false);
    GameRun run(dir);
    // The number of clips the box starts with, the baseline for telling whether a name was added.
    const std::size_t assigned = run.fx()._ArrayClips.size();
    run.sound->PlaySFX("No Such Clip");
    run.sound->PlayBGMusic("No Such Tune");
    EXPECT_TRUE(run.audio->heard(AudioRequest::OneShot).empty());
    EXPECT_TRUE(run.audio->heard(AudioRequest::Play).empty());
    EXPECT_EQ(run.fx()._ArrayClips.size(), assigned);

    run.sound->PlaySFX(kBrick);
    run.sound->PlaySFX(kBrick);
    EXPECT_EQ(run.audio->timesPlayed(kBrick), 2);
    // The first play loads the clip and adds it to the box; the second must find it there, so the
    // load count stays at 1.
    EXPECT_EQ(run.fx().onDemandLoads(), 1);
    ASSERT_EQ(run.fx()._ArrayClips.size(), assigned + 1);
    EXPECT_EQ(run.fx()._ArrayClips.back(), kBrick);
    // Names and clips are parallel lists, so an added clip has to appear at the end of both.
    EXPECT_EQ(run.fx()._ClipNames.back(), kBrick);
}

// The inner scope ends the first run completely before another opens the same folder, which is
// what makes it a restart. The second run has its own audio device, so what it has heard starts
// empty.
TEST_F(SoundManagerTest, MuteAndVolumeSurviveARestart) {
    {
        GameRun run(dir);
        run.music().setVolume(0.4f);
        run.fx().SetMute(true);
        EXPECT_EQ(run.store().getInt("SFXVolumeMute"), 1);
        run.sound->PlaySFX(kClick);
        // A muted effect is still sent to the device, at volume 0, so silence shows in the volume
        // and not in the number of requests.
        EXPECT_EQ(run.audio->heard(AudioRequest::OneShot).back().volume, 0.f);
    }
    GameRun run(dir);
    EXPECT_TRUE(run.fx()._Mute);
    EXPECT_FLOAT_EQ(run.store().getFloat("SFXVolume"), 1.f) << "muting keeps the stored volume";
    EXPECT_FLOAT_EQ(run.music()._Volume, 0.4f);
    run.sound->PlaySFX(kClick);
    EXPECT_EQ(run.audio->heard(AudioRequest::OneShot).back().volume, 0.f);
    run.fx().SetMute(false);
    run.sound->PlaySFX(kClick);
    // The full volume returns because muting is stored apart from the volume and never overwrote
    // it.
    EXPECT_EQ(run.audio->heard(AudioRequest::OneShot).back().volume, 1.f);
}

TEST_F(SoundManagerTest, StoredGarbageIsReadAsTheNearestSetting) {
    engine::LogCapture log(false);
    {
        // Written and closed before the game starts, so the bad values are what the sound boxes
        // read on their first load.
        auto store = engine::Store::open(dir);
        store->setFloat("BGVolume", 7.f);
        store->setInt("SFXVolumeMute", 4);
    }
    GameRun run(dir);
    // 7 is above the range and is read as the highest volume, 1. Any non-zero mute value such as 4
    // counts as muted, and both cases leave a line in the log.
    EXPECT_FLOAT_EQ(run.music()._Volume, 1.f);
    EXPECT_TRUE(run.fx()._Mute);
    EXPECT_TRUE(log.contains("\"BGVolume\" does not hold a volume"));
    EXPECT_TRUE(log.contains("\"SFXVolumeMute\" holds 4"));
}

TEST_F(SoundManagerTest, SlowMotionHalvesThePitchExceptWhilePaused) {
    GameRun run(dir);
    auto pitches = [&] { return std::pair{run.fx().source()->pitch(), run.music().source()->pitch()}; };
    run.sound->OnSlowDown(true);
    EXPECT_EQ(pitches(), (std::pair{0.5f, 0.5f}));
    run.sound->GamePaused();
    EXPECT_EQ(pitches(), (std::pair{1.f, 1.f}));
    run.sound->GameResumed();
    // Resuming returns to 0.5 and not to 1, so the manager remembers slow motion through the
    // pause.
    EXPECT_EQ(pitches(), (std::pair{0.5f, 0.5f}));
    run.sound->OnSlowDown(false);
    run.sound->GameResumed();
    // With slow motion switched off first, resuming must not bring the halved pitch back.
    EXPECT_EQ(pitches(), (std::pair{1.f, 1.f}));
}

TEST_F(SoundManagerTest, TheAssetCheckFindsAClipThatDoesNotExist) {
    fs::create_directories(dir / "templates");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the library reads it.
    std::ofstream(dir / "templates" / "Box.json")
        << R"({"name": "Box", "children": [{"name": "SoundFXBox", "components": [)"
        << R"({"type": "SoundPlayer", "_ArrayClips": [")" << kClick << R"(", "Nope"]}]}]})";
    engine::AssetLibrary assets(dir, STREET_CONTENT_DIR);
    std::vector<engine::AssetProblem> found;
    for (auto& p : engine::AssetChecks::instance().runAll(assets))
        if (p.problem.find("no sound or music") != std::string::npos) found.push_back(p);
    ASSERT_EQ(found.size(), 1u);
    // The path points at the second list entry. Index 0 is the real click clip and must not be
    // reported.
    EXPECT_EQ(found[0].path, "/children/0/components/0/_ArrayClips/1");
    EXPECT_NE(found[0].problem.find("\"Nope\""), std::string::npos);
}

}  // namespace
