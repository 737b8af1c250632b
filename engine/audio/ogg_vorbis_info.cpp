#include "engine/audio/ogg_vorbis_info.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kPageHeader = 27;  // "OggS" .. the segment count; the segment table follows
// The last page of a stream is shorter than this (255 segments of 255 bytes and its header).
constexpr std::size_t kTail = 65536;

std::uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }

// The page checksum: CRC-32 with polynomial 0x04c11db7, no reflection, the checksum field read as zero.
std::uint32_t pageCrc(const unsigned char* page, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t r = i << 24;
            for (int k = 0; k < 8; ++k) r = (r & 0x80000000u) ? (r << 1) ^ 0x04c11db7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char b = (i >= 22 && i < 26) ? 0 : page[i];
        crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xff];
    }
    return crc;
}

// The size of the whole page starting at `p` (header, segment table, body) when a sound page starts there
// and fits in `avail` bytes; 0 otherwise.
std::size_t pageAt(const unsigned char* p, std::size_t avail) {
    if (avail < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
    const std::size_t segments = p[26];
    if (avail < kPageHeader + segments) return 0;
    std::size_t size = kPageHeader + segments;
    for (std::size_t i = 0; i < segments; ++i) size += p[kPageHeader + i];
    if (size > avail || pageCrc(p, size) != le32(p + 22)) return 0;
    return size;
}

}  // namespace

bool readOggVorbisInfo(const std::filesystem::path& file, OggVorbisInfo& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff fileSize = in.tellg();
    if (fileSize < static_cast<std::streamoff>(kPageHeader)) return false;

    // The first page holds the identification header alone: packet type 1, "vorbis", version, channels, rate.
    std::vector<unsigned char> head(static_cast<std::size_t>(std::min<std::streamoff>(fileSize, kPageHeader + 255 + 255)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return false;
    const std::size_t first = pageAt(head.data(), head.size());
    if (first == 0 || !(head[5] & 0x02)) return false;  // not the beginning of a stream
    const unsigned char* id = head.data() + kPageHeader + head[26];
    const std::size_t idSize = first - kPageHeader - head[26];
    if (idSize < 30 || id[0] != 1 || std::memcmp(id + 1, "vorbis", 6) != 0 || le32(id + 7) != 0) return false;
    const int channels = id[11];
    const std::uint32_t rate = le32(id + 12);
    if (channels < 1 || rate == 0) return false;

    // The stream's last page, among the pages of the file's tail; its position counts the samples.
    const std::streamoff tailStart = fileSize > static_cast<std::streamoff>(kTail) ? fileSize - kTail : 0;
    std::vector<unsigned char> tail(static_cast<std::size_t>(fileSize - tailStart));
    in.seekg(tailStart);
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size()))) return false;
    const unsigned char* last = nullptr;
    for (std::size_t at = 0; at + kPageHeader <= tail.size();) {
        const std::size_t size = pageAt(tail.data() + at, tail.size() - at);
        if (size == 0) {
            ++at;
            continue;
        }
        last = tail.data() + at;
        if (last[5] & 0x04) break;  // the end of the stream
        at += size;
    }
    if (!last) return false;
    const std::uint32_t lo = le32(last + 6), hi = le32(last + 10);
    std::uint32_t samples = lo;
    if (lo == 0xffffffffu && hi == 0xffffffffu) samples = 0;  // no position: length unknown
    else if (hi != 0) samples = 0xfffffffeu;                   // beyond 32 bits: as long as can be said
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.seconds = static_cast<float>(samples) / static_cast<float>(rate);
    return true;
}

}  // namespace engine
