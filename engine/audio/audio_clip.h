#pragma once
// Sound clips: what a clip found by name in the built content is, and reading, decoding and writing the two
// file formats the game ships (Ogg Vorbis and PCM WAV).
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

/// A clip found by name under content/sounds or content/music (or added by code with a length only).
struct AudioClip {
    std::string name;
    std::filesystem::path file;  ///< empty for a clip added by code
    double length = 0;           ///< seconds
    int channels = 0;
    int sampleRate = 0;
    bool music = false;          ///< found under content/music: the real device streams it
};

/// Interleaved 16-bit samples.
struct PcmData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
    long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0; }
};

/// Reads length, channels and rate of a .wav or .ogg file into `clip`; false with a reason when unreadable.
bool readAudioInfo(const std::filesystem::path& file, AudioClip& clip, std::string& error);
/// Decodes a whole .wav (8/16/24/32-bit integer or 32-bit float PCM) or .ogg file to 16-bit samples.
bool decodeAudioFile(const std::filesystem::path& file, PcmData& out, std::string& error);
/// Writes 16-bit PCM as a WAV file; false when the file cannot be written.
bool writeWav(const std::filesystem::path& file, const PcmData& pcm);

}  // namespace engine
