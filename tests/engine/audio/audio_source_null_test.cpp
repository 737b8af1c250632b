// Audio sources on the recording null device: what was heard, with which volume and pitch, and how long a
// clip keeps sounding on the frame clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/app/log.h"
#include "engine/app/runtime.h"
#include "engine/audio/audio_device_null.h"
#include "engine/audio/audio_source.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// The length is rounded to whole frames, and each frame holds one sample per channel: 0.25 s at
// 24000 Hz mono is 6000 samples, 1.5 s at 44100 Hz stereo is 66150 frames and 132300 samples.
PcmData tone(double seconds, int rate = 22050, int channels = 1) {
    PcmData p;
    p.channels = channels;
    p.sampleRate = rate;
    const long frames = std::lround(seconds * rate);
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            p.samples.push_back(static_cast<std::int16_t>(8000 * std::sin(6.2831853 * 440.0 * i / rate)));
    return p;
}

// Each test gets a fresh runtime with the null device and one source. The source belongs to the
// runtime's scene, so its pointer is good only until TearDown resets rt.
struct AudioNullTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("street-audio-" + std::to_string(::getpid()));
    std::unique_ptr<Runtime> rt;
    AudioDeviceNull* audio = nullptr;
    AudioSource* source = nullptr;

    void SetUp() override {
        fs::create_directories(dir / "sounds");
        fs::create_directories(dir / "music");
        ASSERT_TRUE(writeWav(dir / "sounds" / "Bat crack.wav", tone(0.25, 24000)));
        RuntimeConfig cfg;
        cfg.contentDir = dir;
        rt = std::make_unique<Runtime>(cfg);
        audio = &AudioDeviceNull::install(*rt);
        // This clip has no file behind it; its 0.5 s length is given by hand, while "Bat crack" is
        // read from the WAV written above.
        audio->addClip({"Cheer", {}, 0.5, 1, 22050, false});
        source = &rt->scene().createObject("SoundFXBox").addComponent<AudioSource>();
    }
    void TearDown() override {
        // The runtime goes before the directory that it uses as its content directory.
        rt.reset();
        fs::remove_all(dir);
    }
    /// Runs frames until the source stops (at most `limit`); returns how many frames it was heard playing.
    int framesPlaying(int limit = 1000) {
        // The state is tested before each frame, so the frame in which the clip runs out is
        // counted too. The limit keeps a looping clip from hanging the test.
        int n = 0;
        while (source->isPlaying() && n < limit) {
            rt->frame(1.0 / 60);
            ++n;
        }
        return n;
    }
};

TEST_F(AudioNullTest, PlayKeepsSoundingForTheClipLengthScaledByPitch) {
    rt->frame(1.0 / 60);
    source->setClip("Cheer");
    source->play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(framesPlaying(), 30);  // 0.5 s at 60 frames a second

    source->setPitch(0.5f);  // half speed lasts twice as long
    source->play();
    EXPECT_EQ(framesPlaying(), 60);

    // The length of a clip from the content comes from its file (0.25 s of samples).
    source->setPitch(1.f);
    source->setClip("Bat crack");
    source->play();
    rt->frame(1.0 / 60);
    EXPECT_NEAR(source->time(), 1.0 / 60, 1e-6);
    // A 0.25 s clip lasts 15 frames, and one was already run for the time check above, which
    // leaves 14.
    EXPECT_EQ(framesPlaying(), 14);

    source->setLoop(true);
    source->play();
    // Forty frames are about 0.667 s, so the 0.25 s clip has wrapped twice and stands near 0.167
    // s.
    for (int i = 0; i < 40; ++i) rt->frame(1.0 / 60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_LT(source->time(), 0.25);
}

TEST_F(AudioNullTest, RecordsPlaysOneShotsVolumePitchAndStops) {
    rt->frame(1.0 / 60);
    source->setVolume(0.8f);
    source->playOneShot("Bat crack");
    source->playOneShot("Bat crack", 0.5f);  // overlaps the first
    EXPECT_EQ(audio->soundingCount(), 2);
    EXPECT_FALSE(source->isPlaying());  // one-shots are not the main clip
    source->setPitch(0.5f);
    source->setClip("Cheer");
    source->play();
    source->setMute(true);
    source->play();
    source->stop();
    // No frame has run since the one-shots began, so they cannot have run out by themselves: the
    // zero means they were cut short along with the main clip.
    EXPECT_EQ(audio->soundingCount(), 0);

    struct Expect {
        AudioRequest kind;
        const char* clip;
        float volume, pitch;
    };
    // One row per recorded request, in call order; setClip adds none. A one-shot's own volume
    // multiplies the source's, so 0.8 times 0.5 gives 0.4. Muting shows as volume 0, and a play
    // while muted is still recorded. The clip column is empty until a main clip is set.
    const Expect expected[] = {
        {AudioRequest::Volume, "", 0.8f, 1.f},          {AudioRequest::OneShot, "Bat crack", 0.8f, 1.f},
        {AudioRequest::OneShot, "Bat crack", 0.4f, 1.f}, {AudioRequest::Pitch, "", 0.8f, 0.5f},
        {AudioRequest::Play, "Cheer", 0.8f, 0.5f},      {AudioRequest::Mute, "Cheer", 0.f, 0.5f},
        {AudioRequest::Play, "Cheer", 0.f, 0.5f},       {AudioRequest::Stop, "Cheer", 0.f, 0.5f},
    };
    ASSERT_EQ(audio->heard().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const HeardSound& h = audio->heard()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(h.kind, expected[i].kind);
        EXPECT_EQ(h.clip, expected[i].clip);
        EXPECT_FLOAT_EQ(h.volume, expected[i].volume);
        EXPECT_FLOAT_EQ(h.pitch, expected[i].pitch);
        // The one frame run at the start was frame 0 and no other follows before the requests, so
        // they all carry that number.
        EXPECT_EQ(h.frame, 0);
    }
    EXPECT_EQ(audio->timesPlayed("Bat crack"), 2);
    // The second play restarted the clip while muted, and it still counts.
    EXPECT_EQ(audio->timesPlayed("Cheer"), 2);
    rt->frame(1.0 / 60);
    EXPECT_EQ(rt->report().extra()["sounds"], (nlohmann::json{{"Bat crack", 2}, {"Cheer", 2}}));
}

TEST_F(AudioNullTest, PauseHoldsThePlaceAndDisablingSilences) {
    rt->frame(1.0 / 60);
    source->setClip("Cheer");
    source->play();
    for (int i = 0; i < 10; ++i) rt->frame(1.0 / 60);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    for (int i = 0; i < 100; ++i) rt->frame(1.0 / 60);
    // Ten frames were played before the pause, and the hundred paused ones must not move the
    // place. Of the clip's 30 frames, 20 are then left after unPause.
    EXPECT_NEAR(source->time(), 10.0 / 60, 1e-6);
    source->unPause();
    EXPECT_EQ(framesPlaying(), 20);

    source->play();
    source->setEnabled(false);
    EXPECT_FALSE(source->isPlaying());
    // playOnAwake plays the clip again when the source comes back.
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioNullTest, MissingClipLogsOnceAndPlaysNothing) {
    LogCapture log(false);
    source->playOneShot("No such clip");
    source->setClip("No such clip");
    source->play();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(audio->heard().empty());
    // The missing name is used three times above, by the one-shot, the clip change and the play,
    // but may be reported only once.
    int lines = 0;
    for (auto& l : log.lines()) lines += l.find("\"No such clip\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(AudioNullTest, OggClipLengthComesFromTheFile) {
    if (std::system("command -v oggenc >/dev/null 2>&1") != 0) GTEST_SKIP() << "oggenc is not installed";
    ASSERT_TRUE(writeWav(dir / "tune.wav", tone(1.5, 44100, 2)));
    const std::string cmd = "oggenc -Q -o '" + (dir / "music" / "Tune.ogg").string() + "' '" + (dir / "tune.wav").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The tune was encoded after SetUp installed the device, so this lookup must find a file that
    // was not there at installation.
    auto clip = audio->clip("Tune");
    ASSERT_TRUE(clip);
    EXPECT_TRUE(clip->music);
    EXPECT_NEAR(clip->length, 1.5, 0.01);
    EXPECT_EQ(clip->channels, 2);
    PcmData pcm;
    std::string error;
    // Decoding the file the clip points to checks the length a second way, from the samples
    // themselves.
    ASSERT_TRUE(decodeAudioFile(clip->file, pcm, error)) << error;
    EXPECT_NEAR(pcm.seconds(), 1.5, 0.01);
}

TEST(AudioDeviceInstall, HeadlessRunsGetTheNullDeviceOnce) {
    Runtime rt(RuntimeConfig{});
    AudioDevice& a = AudioDevice::install(rt, true);
    EXPECT_NE(dynamic_cast<AudioDeviceNull*>(&a), nullptr);
    // A second install on the same runtime must hand back the existing device, so references taken
    // earlier still name the one in use.
    EXPECT_EQ(&AudioDevice::install(rt, true), &a);
    EXPECT_EQ(AudioDevice::find(rt.context()), &a);
}

}  // namespace
