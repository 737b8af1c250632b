// Checks the built content against its sources: every recipe, tune and drawing has its
// output listed in the manifest and on disk, and the sounds meet the game's mixing rules.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kAssets = STREET_ASSETS_DIR;
const fs::path kContent = STREET_CONTENT_DIR;
// The peak limit as a linear amplitude, about 0.891 of full scale, so it can be compared with
// samples directly.
const double kMinusOneDbfs = std::pow(10.0, -1.0 / 20.0);

// The floor of 1e-9 turns silence into -180 dB, where the logarithm of zero would give minus
// infinity.
double toDb(double amplitude) { return 20.0 * std::log10(std::max(amplitude, 1e-9)); }

json loadManifest() {
    std::ifstream in(kContent / "manifest.json");
    // A missing manifest records one failure and yields an empty object. The tests then stop at
    // their own ASSERT on the section they need, instead of failing on a parse error.
    if (!in) {
        ADD_FAILURE() << "no " << (kContent / "manifest.json") << ": build the content target first";
        return json::object();
    }
    return json::parse(in);
}

// Names of the files under assets/<dir> ending in <ext>, without the extension.
std::vector<std::string> sourceNames(const std::string& dir, const std::string& ext, bool recursive) {
    std::vector<std::string> names;
    const fs::path root = kAssets / dir;
    // A missing folder gives an empty list, where the directory iterators would throw.
    if (!fs::is_directory(root)) return names;
    auto take = [&](const fs::directory_entry& e) {
        const std::string file = e.path().filename().string();
        // The strict size test skips a file named by the extension alone. Only the file name is
        // kept, so with a recursive search a picture in a subfolder is known by its bare name.
        if (e.is_regular_file() && file.size() > ext.size() && file.ends_with(ext))
            names.push_back(file.substr(0, file.size() - ext.size()));
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(root)) take(e);
    else
        for (const auto& e : fs::directory_iterator(root)) take(e);
    return names;
}

struct Pcm {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;  // interleaved, -1..1
    // samples counts every channel: 96000 values in stereo at 48000 Hz last 1 second. An undecoded
    // clip has rate and channels 0 and gives 0 instead of dividing by them.
    double seconds() const { return rate && channels ? double(samples.size()) / channels / rate : 0.0; }
    double peak() const {
        double p = 0;
        for (float s : samples) p = std::max(p, double(std::fabs(s)));
        return p;
    }
    double rms() const {
        double sum = 0;
        for (float s : samples) sum += double(s) * s;
        return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    }
    // Largest magnitude over the first or last `ms` milliseconds.
    double edgePeak(bool start, double ms) const {
        // The time is cut to whole frames before multiplying by the channels, so the window never
        // splits a frame: 0.5 ms at 44100 Hz is 22 frames, or 44 stereo samples. A clip shorter
        // than the window is taken whole.
        const size_t n = std::min(samples.size(), size_t(ms / 1000.0 * rate) * channels);
        auto first = start ? samples.begin() : samples.end() - n;
        double p = 0;
        for (auto it = first; it != first + n; ++it) p = std::max(p, double(std::fabs(*it)));
        return p;
    }
};

Pcm decode(const fs::path& file) {
    Pcm pcm;
    short* raw = nullptr;
    const int frames = stb_vorbis_decode_filename(file.c_str(), &pcm.channels, &pcm.rate, &raw);
    // The decoder hands over a malloc'ed buffer. Owning it from here frees it on the early return
    // as well.
    std::unique_ptr<short, decltype(&std::free)> owned(raw, &std::free);
    // The decoder reports errors as a negative count; zero frames are treated alike. The empty
    // result makes callers skip the clip, as the failure is already recorded here.
    if (frames <= 0 || !raw) {
        ADD_FAILURE() << file << " is not a readable Ogg Vorbis file";
        return {};
    }
    pcm.samples.resize(size_t(frames) * pcm.channels);
    // Dividing by 32768 maps the lowest 16-bit value to exactly -1 and the highest to just under
    // 1.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = raw[i] / 32768.0f;
    return pcm;
}

struct Kind {
    const char* key;
    const char* dir;
    const char* ext;
    bool recursive;
};
// Ties each manifest section to the asset folder and extension of its sources. A new kind of built
// content needs a row here for its sources to be checked.
const Kind kKinds[] = {
    {"sounds", "sfx", ".sox", false},
    {"music", "music", ".abc", false},
    {"textures", "art", ".svg", true},
    {"atlases", "atlases", ".json", false},
};

TEST(ContentBuild, EverySourceIsBuiltListedAndOnDisk) {
    const json manifest = loadManifest();
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.key);
        ASSERT_TRUE(manifest.contains(kind.key) && manifest[kind.key].is_object());
        const json& built = manifest[kind.key];
        // This direction catches a source that was never built. The loop over the manifest further
        // down catches an entry whose output is missing or empty.
        for (const std::string& name : sourceNames(kind.dir, kind.ext, kind.recursive)) {
            EXPECT_TRUE(built.contains(name)) << "\"" << name << "\" is not in the manifest";
        }
    }
    // Everything the manifest lists exists, fonts included.
    ASSERT_TRUE(manifest.contains("fonts"));
    for (const char* font : {"LeagueSpartan-Bold", "Lobster", "DejaVuSans"})
        EXPECT_TRUE(manifest["fonts"].contains(font)) << font;
    for (const auto& [kind, entries] : manifest.items()) {
        // Their values are objects, not path strings, so reading them as file names would throw.
        if (kind == "slices") continue;  // tables of textures, checked below
        for (const auto& [name, file] : entries.items()) {
            const fs::path path = kContent / file.get<std::string>();
            EXPECT_TRUE(fs::is_regular_file(path) && fs::file_size(path) > 0)
                << kind << " \"" << name << "\": missing " << path;
        }
    }
}

TEST(ContentBuild, NineSlicePicturesAreCompactAndKnowTheirWholeSize) {
    const json manifest = loadManifest();
    ASSERT_TRUE(manifest.contains("slices") && manifest["slices"].is_object());
    EXPECT_FALSE(manifest["slices"].empty()) << "the big panels are built as nine-slices";
    for (const auto& [name, table] : manifest["slices"].items()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(manifest["textures"].contains(name));
        const int width = table["width"], height = table["height"];
        const auto& s = table["slice"];
        // The borders are stored in the order left, top, right, bottom.
        const int l = s[0], t = s[1], r = s[2], b = s[3];
        int w = 0, h = 0;
        ASSERT_TRUE(engine::imageSize(kContent / manifest["textures"][name].get<std::string>(), w, h));
        // Both borders are kept whole and the middle is cut to at most 4 pixels. A panel 200 wide
        // with borders of 20 is stored 44 wide; if its middle were only 2 wide, it would stay at
        // 42.
        EXPECT_EQ(w, l + r + std::min(4, width - l - r));
        EXPECT_EQ(h, t + b + std::min(4, height - t - b));
        // At least one side must really have shrunk, or slicing the picture gained nothing.
        EXPECT_LT(w * h, width * height);
    }
}

TEST(ContentBuild, EffectsAreAudibleShortCleanAndUnderMinusOneDbfs) {
    const json manifest = loadManifest();
    ASSERT_TRUE(manifest.contains("sounds"));
    EXPECT_FALSE(manifest["sounds"].empty());
    for (const auto& [name, file] : manifest["sounds"].items()) {
        SCOPED_TRACE(name);
        const Pcm pcm = decode(kContent / file.get<std::string>());
        // decode() has already failed the test for this clip, so the level checks are skipped and
        // the next clip is still examined.
        if (pcm.samples.empty()) continue;
        EXPECT_GT(pcm.seconds(), 0.02);
        EXPECT_LT(pcm.seconds(), 1.0);
        EXPECT_LE(pcm.peak(), kMinusOneDbfs) << "peak " << toDb(pcm.peak()) << " dBFS";
        EXPECT_GT(pcm.peak(), 0.1) << "nearly silent: peak " << toDb(pcm.peak()) << " dBFS";
        // Faded edges: no click when the clip starts or stops.
        EXPECT_LT(pcm.edgePeak(true, 0.5), 0.1);
        EXPECT_LT(pcm.edgePeak(false, 0.5), 0.1);
    }
}

TEST(ContentBuild, MusicLoopsSeamlesslyUnderTheEffects) {
    const json manifest = loadManifest();
    ASSERT_TRUE(manifest.contains("music") && manifest.contains("sounds"));
    double effectsRmsDb = 0;
    int effects = 0;
    for (const auto& [name, file] : manifest["sounds"].items()) {
        const Pcm pcm = decode(kContent / file.get<std::string>());
        if (pcm.samples.empty()) continue;
        // Decibels are averaged, not amplitudes, so each clip weighs the same and one loud effect
        // cannot lift the mean much: -10 and -30 dB give -20.
        effectsRmsDb += toDb(pcm.rms());
        ++effects;
    }
    // Guards the division below, and stops the test when there is nothing to compare the music
    // with.
    ASSERT_GT(effects, 0);
    effectsRmsDb /= effects;
    for (const auto& [name, file] : manifest["music"].items()) {
        SCOPED_TRACE(name);
        const Pcm pcm = decode(kContent / file.get<std::string>());
        if (pcm.samples.empty()) continue;
        EXPECT_GE(pcm.seconds(), 60.0);
        EXPECT_LE(pcm.seconds(), 120.0);
        EXPECT_LE(pcm.peak(), kMinusOneDbfs) << "peak " << toDb(pcm.peak()) << " dBFS";
        // With effects averaging -20 dB, a tune may reach -23 dB at most.
        EXPECT_LE(toDb(pcm.rms()), effectsRmsDb - 3.0) << "music should sit well under the effects";
        EXPECT_GT(toDb(pcm.rms()), -40.0) << "nearly silent";
        // The loop point carries sound through (no gap) and joins without a jump.
        EXPECT_GT(pcm.edgePeak(true, 50), 0.01);
        EXPECT_GT(pcm.edgePeak(false, 50), 0.01);
        for (int c = 0; c < pcm.channels; ++c) {
            // Samples are interleaved, so the last frame starts one channel count before the end.
            // In a stereo clip of 1000 samples, 998 is compared with 0 and 999 with 1, each
            // channel with itself.
            const float last = pcm.samples[pcm.samples.size() - pcm.channels + c];
            EXPECT_LT(std::fabs(last - pcm.samples[c]), 0.1f) << "jump at the loop point, channel " << c;
        }
    }
}

}  // namespace
