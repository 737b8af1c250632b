// The Ogg page reader tells every shipped clip's length, channels and rate exactly as the decoder does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/audio/ogg_vorbis_info.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// What the decoder says of a file, opened in full.
bool decoderInfo(const fs::path& file, OggVorbisInfo& out) {
    int err = 0;
    stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &err, nullptr);
    if (!v) return false;
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    out.channels = info.channels;
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.seconds = stb_vorbis_stream_length_in_seconds(v);
    stb_vorbis_close(v);
    return true;
}

void expectSame(const fs::path& file) {
    OggVorbisInfo fast, decoded;
    ASSERT_TRUE(decoderInfo(file, decoded)) << file;
    ASSERT_TRUE(readOggVorbisInfo(file, fast)) << file;
    EXPECT_EQ(fast.channels, decoded.channels) << file;
    EXPECT_EQ(fast.sampleRate, decoded.sampleRate) << file;
    EXPECT_EQ(fast.seconds, decoded.seconds) << file;  // the same float: play times follow it
}

}  // namespace

TEST(OggVorbisInfo, EveryShippedClipReadsAsTheDecoderReadsIt) {
    int files = 0;
    for (const char* folder : {"sounds", "music"}) {
        const fs::path dir = fs::path(STREET_BUILD_DIR) / "content" / folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().extension() == ".ogg") {
                expectSame(e.path());
                ++files;
            }
    }
    EXPECT_GT(files, 0) << "no built clips under " << STREET_BUILD_DIR << "/content";
}

TEST(OggVorbisInfo, AFileCutShortOrNotOggIsLeftToTheDecoderOrReadAsItReadsIt) {
    const fs::path dir = fs::temp_directory_path() / ("street-ogg-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path tune = fs::path(STREET_BUILD_DIR) / "content" / "music" / "South Africa Game Tune.ogg";
    ASSERT_TRUE(fs::exists(tune));
    std::ifstream in(tune, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Cut inside a page in the middle: the last whole page before the cut counts, as for the decoder.
    const fs::path cut = dir / "cut.ogg";
    std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() / 2 + 1001);
    expectSame(cut);
    // Text, and a file whose first page is spoilt: not read (the decoder is asked and gives its reason).
    OggVorbisInfo info;
    const fs::path text = dir / "text.ogg";
    std::ofstream(text) << "not a sound at all, only words in a file";
    EXPECT_FALSE(readOggVorbisInfo(text, info));
    std::string spoilt = bytes;
    spoilt[40] ^= 0x5a;
    const fs::path bad = dir / "bad.ogg";
    std::ofstream(bad, std::ios::binary) << spoilt;
    EXPECT_FALSE(readOggVorbisInfo(bad, info));
    EXPECT_FALSE(readOggVorbisInfo(dir / "missing.ogg", info));
    fs::remove_all(dir);
}
