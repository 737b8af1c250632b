#pragma once
// Length, channels and rate of an Ogg Vorbis file from its page headers alone, without setting up a decoder:
// a clip's first play in a match asks this, and building the decoder's tables to answer costs a frame.
#include <filesystem>

namespace engine {

struct OggVorbisInfo {
    int channels = 0;
    int sampleRate = 0;
    /// The last page's sample position over the rate, as the decoder reports it (single precision).
    float seconds = 0.f;
};

/// False when the file is not a plain Ogg Vorbis stream this can read (the caller then asks the decoder).
bool readOggVorbisInfo(const std::filesystem::path& file, OggVorbisInfo& out);

}  // namespace engine
