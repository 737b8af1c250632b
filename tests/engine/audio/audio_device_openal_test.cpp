// The OpenAL device end to end: OpenAL Soft's wave-file backend (chosen by a config file named in ALSOFT_CONF)
// mixes what the device plays into a WAV file, which must then hold sound rather than silence.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "engine/app/runtime.h"
#include "engine/audio/audio_device_openal.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Samples are interleaved, one per channel for each time step, and both channels carry the same
// wave. For example, 0.3 s at 22050 Hz mono gives 6615 samples; 0.5 s at 44100 Hz stereo gives
// 22050 steps and 44100 samples.
PcmData sine(double seconds, int rate, int channels) {
    PcmData p;
    p.channels = channels;
    p.sampleRate = rate;
    for (long i = 0; i < std::lround(seconds * rate); ++i)
        for (int c = 0; c < channels; ++c)
            p.samples.push_back(static_cast<std::int16_t>(12000 * std::sin(6.2831853 * 330.0 * i / rate)));
    return p;
}

// Averages over the samples of all channels together. A full-length sine of amplitude 12000 comes
// out near 8485, silence as 0, and an empty buffer also as 0 rather than a division by zero.
double rms(const PcmData& p) {
    double sum = 0;
    for (auto s : p.samples) sum += double(s) * s;
    return p.samples.empty() ? 0 : std::sqrt(sum / p.samples.size());
}

TEST(AudioDeviceOpenAL, MixesAnEffectAndAStreamedTuneIntoTheWaveBackend) {
    const fs::path dir = fs::temp_directory_path() / ("street-openal-" + std::to_string(::getpid()));
    fs::create_directories(dir / "sounds");
    fs::create_directories(dir / "music");
    const fs::path out = dir / "out.wav";
    // OpenAL Soft takes its settings from this file when it starts up, so the file and the
    // variable naming it must both be in place before the device is opened below.
    std::ofstream(dir / "alsoft.conf") << "[general]\ndrivers = wave\n[wave]\nfile = " << out.string() << "\n";
    ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
    ASSERT_TRUE(writeWav(dir / "sounds" / "Beep.wav", sine(0.3, 22050, 1)));
    // The chain stops at the first step that fails, so without oggenc no tune is written and the
    // test goes on with the effect alone.
    const bool haveOgg = std::system("command -v oggenc >/dev/null 2>&1") == 0 &&
                         writeWav(dir / "tune.wav", sine(0.5, 44100, 2)) &&
                         std::system(("oggenc -Q -o '" + (dir / "music" / "Tune.ogg").string() + "' '" +
                                      (dir / "tune.wav").string() + "'").c_str()) == 0;

    RuntimeConfig cfg;
    cfg.contentDir = dir;
    Runtime rt(cfg);
    {
        std::string why;
        auto device = AudioDeviceOpenAL::open(rt.context(), why);
        if (!device) {
            // GTEST_SKIP returns from the test at once, so the directory has to go first.
            fs::remove_all(dir);
            GTEST_SKIP() << "OpenAL cannot open its wave backend: " << why;
        }
        auto beep = device->clip("Beep");
        ASSERT_TRUE(beep);
        const auto fx = device->createVoice();
        ASSERT_NE(fx, 0);
        device->play(fx, *beep);
        device->playOneShot(fx, *beep, 0.5f);
        EXPECT_TRUE(device->isPlaying(fx));
        // Zero stands for no voice, so the checks after the loop can tell whether a tune was
        // started.
        AudioDevice::Voice music = 0;
        if (haveOgg) {
            auto tune = device->clip("Tune");
            ASSERT_TRUE(tune && tune->music);
            music = device->createVoice();
            device->setLoop(music, true);
            device->play(music, *tune);
        }
        // The 0.9 s wait is three times the length of the 0.3 s effect and runs past the first end
        // of the 0.5 s tune, so one must have finished and the other must have wrapped around.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
        while (std::chrono::steady_clock::now() < until) {
            device->endFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(device->isPlaying(fx));  // 0.3 s is long over
        if (music) {
            EXPECT_TRUE(device->isPlaying(music));  // a looping tune streams on past its end
            device->stop(music);
            EXPECT_FALSE(device->isPlaying(music));
        }
    }  // closing the device finishes the wave file
    ::unsetenv("ALSOFT_CONF");
    PcmData mixed;
    std::string error;
    ASSERT_TRUE(fs::exists(out)) << "the wave backend wrote nothing (was OpenAL configured earlier in this process?)";
    ASSERT_TRUE(decodeAudioFile(out, mixed, error)) << error;
    EXPECT_GT(mixed.seconds(), 0.3);
    // The level is taken over the whole file, including the quiet stretch after the effect when
    // there is no tune, so the bar sits far below the 8485 of the source wave.
    EXPECT_GT(rms(mixed), 300.0);
    fs::remove_all(dir);
}

}  // namespace
