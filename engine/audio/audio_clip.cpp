/*
 * Reads .wav and .ogg files into clip facts or 16-bit samples, and writes samples back out as WAV.
 * The extension picks the route: .ogg goes to the Vorbis readers, and any other file is loaded
 * whole and walked as RIFF chunks. Both WAV readers pass through parseWav first, and their
 * divisions rely on the channel count, sample width and rate it has checked. A reader that fails
 * returns false with a reason in `error`.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "engine/audio/ogg_vorbis_info.h"

// The decoder itself is compiled into libstb; only its declarations are wanted here.
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

// Built from single bytes, so the host's byte order does not matter. The top byte is widened to
// unsigned first, because a value of 128 or more shifted by 24 would not fit an int.
std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t le16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// Ignores case, so "Theme.OGG" counts too. The lambda takes unsigned char because tolower is
// undefined for negative values.
bool isOgg(const fs::path& file) {
    std::string ext = file.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".ogg";
}

// An empty file still returns true with no bytes; parseWav then turns it down by its size.
bool readBytes(const fs::path& file, std::vector<unsigned char>& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

/// Where the samples of a WAV file are and how they are stored.
struct WavLayout {
    int format = 0;  // 1 integer PCM, 3 float
    int channels = 0, sampleRate = 0, bits = 0;
    // A dataOffset of 0 means no data chunk was found; a real one starts at 20 or later, after the
    // 12-byte RIFF header and its own 8-byte header.
    std::size_t dataOffset = 0, dataBytes = 0;
};

// Walks the chunks from byte 12, skipping unknown ones, and stops at the data chunk, so "fmt " has
// to come before it. On success the width is 8, 16, 24 or 32 bits, there are 1 to 8 channels and
// the rate is above zero.
bool parseWav(const std::vector<unsigned char>& b, WavLayout& w, std::string& error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFmt = false;
    std::size_t pos = 12;
    while (pos + 8 <= b.size()) {
        const unsigned char* chunk = b.data() + pos;
        std::size_t size = le32(chunk + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // Leaving the loop here keeps haveFmt false, so a cut-off fmt chunk ends in the error
            // below.
            if (size < 16 || body + 16 > b.size()) break;
            const unsigned char* f = b.data() + body;
            w.format = le16(f);
            w.channels = le16(f + 2);
            w.sampleRate = static_cast<int>(le32(f + 4));
            w.bits = le16(f + 14);
            if (w.format == 0xFFFE && size >= 26 && body + 26 <= b.size()) w.format = le16(f + 24);  // extensible
            haveFmt = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A writer that was not closed leaves the size unset: take what the file holds.
            w.dataOffset = body;
            // The loop condition keeps body within b.size(), so the subtraction cannot wrap. A
            // size beyond the end of the file is cut to the bytes that are there.
            w.dataBytes = std::min(size, b.size() - body);
            break;
        }
        // RIFF pads chunks to an even length: a body of 5 bytes moves pos on by 8 + 5 + 1 = 14.
        pos = body + size + (size & 1);
    }
    if (!haveFmt || w.dataOffset == 0) {
        error = "no fmt or data chunk";
        return false;
    }
    const bool intOk = w.format == 1 && (w.bits == 8 || w.bits == 16 || w.bits == 24 || w.bits == 32);
    const bool floatOk = w.format == 3 && w.bits == 32;
    if (!(intOk || floatOk) || w.channels < 1 || w.channels > 8 || w.sampleRate <= 0) {
        error = "unsupported WAV format " + std::to_string(w.format) + " (" + std::to_string(w.bits) + " bits, " +
                std::to_string(w.channels) + " channels)";
        return false;
    }
    return true;
}

// Keeps the top 16 bits of an integer sample. The bytes are little-endian, so 24-bit input skips
// one low byte and 32-bit input skips two. 8-bit WAV is unsigned around 128: 0 becomes -32768, 128
// becomes 0 and 255 becomes 32512.
std::int16_t toSample16(const unsigned char* p, const WavLayout& w) {
    if (w.format == 3) {
        float f;
        std::memcpy(&f, p, 4);
        // Without the clamp a float of 1.5 would scale past the 16-bit range; now it gives 32767.
        f = std::clamp(f, -1.f, 1.f);
        return static_cast<std::int16_t>(std::lround(f * 32767.f));
    }
    switch (w.bits) {
        case 8: return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
        case 16: return static_cast<std::int16_t>(le16(p));
        case 24: return static_cast<std::int16_t>(le16(p + 1));
        default: return static_cast<std::int16_t>(le16(p + 2));
    }
}

}  // namespace

// Sets only channels, sampleRate and length, and only on success; the name, file and music flag
// stay as the caller set them.
bool readAudioInfo(const fs::path& file, AudioClip& clip, std::string& error) {
    if (isOgg(file)) {
        // The page headers tell it without a decoder; a file they do not describe plainly goes to the decoder.
        if (OggVorbisInfo info; readOggVorbisInfo(file, info)) {
            clip.channels = info.channels;
            clip.sampleRate = info.sampleRate;
            clip.length = info.seconds;
            return true;
        }
        int err = 0;
        stb_vorbis* v = stb_vorbis_open_filename(file.string().c_str(), &err, nullptr);
        if (!v) {
            error = "cannot read Ogg Vorbis (error " + std::to_string(err) + ")";
            return false;
        }
        const stb_vorbis_info info = stb_vorbis_get_info(v);
        clip.channels = info.channels;
        clip.sampleRate = static_cast<int>(info.sample_rate);
        clip.length = stb_vorbis_stream_length_in_seconds(v);
        stb_vorbis_close(v);
        return true;
    }
    std::vector<unsigned char> bytes;
    if (!readBytes(file, bytes)) {
        error = "cannot open";
        return false;
    }
    WavLayout w;
    if (!parseWav(bytes, w, error)) return false;
    clip.channels = w.channels;
    clip.sampleRate = w.sampleRate;
    const std::size_t frameBytes = static_cast<std::size_t>(w.channels) * (w.bits / 8);
    // The integer division drops a partial last frame. With 16-bit stereo, 176400 bytes / 4 =
    // 44100 frames, which is 1 second at 44100 Hz.
    clip.length = static_cast<double>(w.dataBytes / frameBytes) / w.sampleRate;
    return true;
}

// Clears `out` first, so a failed decode leaves no samples from an earlier call.
bool decodeAudioFile(const fs::path& file, PcmData& out, std::string& error) {
    out = PcmData{};
    if (isOgg(file)) {
        int channels = 0, rate = 0;
        short* data = nullptr;
        const int frames = stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &data);
        if (frames < 0 || !data) {
            error = "cannot decode Ogg Vorbis";
            return false;
        }
        out.channels = channels;
        out.sampleRate = rate;
        // The decoder counts frames per channel, so the number of samples is frames times
        // channels.
        out.samples.assign(data, data + static_cast<std::size_t>(frames) * channels);
        // stb_vorbis allocates the samples with malloc and leaves them to the caller to free.
        std::free(data);
        return true;
    }
    std::vector<unsigned char> bytes;
    if (!readBytes(file, bytes)) {
        error = "cannot open";
        return false;
    }
    WavLayout w;
    if (!parseWav(bytes, w, error)) return false;
    const std::size_t step = static_cast<std::size_t>(w.bits / 8);
    // Dividing and then multiplying by the channels rounds down to whole frames: 10 bytes of
    // 16-bit stereo are 5 samples, of which 4 are kept.
    const std::size_t count = w.dataBytes / step / w.channels * w.channels;
    out.channels = w.channels;
    out.sampleRate = w.sampleRate;
    out.samples.resize(count);
    for (std::size_t i = 0; i < count; ++i) out.samples[i] = toSample16(bytes.data() + w.dataOffset + i * step, w);
    return true;
}

bool writeWav(const fs::path& file, const PcmData& pcm) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        out.write(reinterpret_cast<const char*>(b), 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        out.write(reinterpret_cast<const char*>(b), 2);
    };
    const auto dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for the
    // data header make 36.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(pcm.channels));
    u32(static_cast<std::uint32_t>(pcm.sampleRate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    u32(static_cast<std::uint32_t>(pcm.sampleRate * pcm.channels * 2));
    u16(static_cast<std::uint16_t>(pcm.channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::int16_t s : pcm.samples) u16(static_cast<std::uint16_t>(s));
    // Stream errors stick, so an error set by an earlier write still shows here.
    return static_cast<bool>(out);
}

}  // namespace engine
