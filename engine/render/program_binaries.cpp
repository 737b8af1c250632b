/*
 * Keeps linked shader programs in one file and hands them back by key. The constructor loads the
 * file through read, find and keep mark entries as used, and save writes the marked ones. The
 * layout is the magic, a 4-byte count, then per program an 8-byte key, a 4-byte format, a 4-byte
 * length and the bytes; read and save must change together.
 */
#include "engine/render/program_binaries.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

#include "engine/app/log.h"

namespace engine {

namespace {
// A file that starts with other bytes is treated as damaged, so changing these discards the files
// already kept.
constexpr char kMagic[8] = {'S', 'C', 'P', 'R', 'O', 'G', '1', '\n'};
constexpr std::size_t kMaxBinary = 64u << 20;  // far above any program's; a larger length is damage

// Writes the low byte first whatever the machine's byte order: 0x0102 in 4 bytes becomes 02 01 00
// 00.
void put(std::string& out, std::uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
}

bool take(const std::string& in, std::size_t& at, int bytes, std::uint64_t& v) {
    // Callers keep at within the string, so this unsigned subtraction cannot wrap. On failure at
    // and v are unchanged.
    if (in.size() - at < std::size_t(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i) v |= std::uint64_t(std::uint8_t(in[at + i])) << (8 * i);
    at += std::size_t(bytes);
    return true;
}
}  // namespace

ProgramBinaries::ProgramBinaries(std::filesystem::path file) : file_(std::move(file)) {
    if (file_.empty()) return;
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (read(data)) return;
    // read stores entries as it goes, so a failure halfway leaves some behind.
    binaries_.clear();
    std::error_code ec;
    std::filesystem::rename(file_, std::filesystem::path(file_) += ".damaged", ec);
    logLine("render: the kept shader programs in " + file_.string() + " are damaged; they are set aside and made again");
}

bool ProgramBinaries::read(const std::string& data) {
    if (data.size() < sizeof kMagic || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) return false;
    std::size_t at = sizeof kMagic;
    std::uint64_t count = 0;
    if (!take(data, at, 4, count)) return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t key = 0, format = 0, length = 0;
        if (!take(data, at, 8, key) || !take(data, at, 4, format) || !take(data, at, 4, length)) return false;
        if (length > kMaxBinary || data.size() - at < length) return false;
        // used stays false here, so a loaded program that find never returns is left out of the
        // next file written.
        binaries_[key].binary = {std::uint32_t(format), data.substr(at, std::size_t(length))};
        at += std::size_t(length);
    }
    // Bytes left after the last record count as damage too.
    return at == data.size();
}

std::uint64_t ProgramBinaries::key(std::string_view vertex, std::string_view fragment, std::string_view driver) {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a, with a separator byte between the parts
    for (std::string_view part : {vertex, fragment, driver}) {
        for (char c : part) h = (h ^ std::uint8_t(c)) * 1099511628211ull;
        // Without the separator, the parts "ab", "c" and "a", "bc" would give the same key.
        h = (h ^ 0xFFu) * 1099511628211ull;
    }
    return h;
}

// The pointer survives later insertions, since unordered_map does not move its elements, but keep
// with the same key overwrites what it points to.
const ProgramBinaries::Binary* ProgramBinaries::find(std::uint64_t key) {
    auto it = binaries_.find(key);
    if (it == binaries_.end()) return nullptr;
    it->second.used = true;
    return &it->second.binary;
}

void ProgramBinaries::keep(std::uint64_t key, Binary binary) {
    // An oversized binary must not reach the file, because read would then reject all of it.
    if (binary.bytes.empty() || binary.bytes.size() > kMaxBinary) return;
    binaries_[key] = {std::move(binary), true};
    changed_ = true;
}

void ProgramBinaries::save() {
    // Lookups alone do not set changed_, so a run that only finds programs leaves the file as it
    // is, unused entries included.
    if (!changed_ || file_.empty()) return;
    changed_ = false;
    std::string out(kMagic, sizeof kMagic);
    std::uint64_t count = 0;
    for (const auto& [key, e] : binaries_) count += e.used ? 1 : 0;
    put(out, count, 4);
    for (const auto& [key, e] : binaries_) {
        if (!e.used) continue;
        put(out, key, 8);
        put(out, e.binary.format, 4);
        put(out, e.binary.bytes.size(), 4);
        out += e.binary.bytes;
    }
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    // Written beside it and renamed over it: a run starting meanwhile reads the old file or the new one.
    std::filesystem::path temp = file_;
    // The process id keeps two runs saving at once from writing to the same temporary file.
    temp += ".new" + std::to_string(::getpid());
    {
        // The enclosing scope closes the stream, flushing it, before the rename.
        std::ofstream f(temp, std::ios::binary | std::ios::trunc);
        f.write(out.data(), std::streamsize(out.size()));
        if (!f) {
            f.close();
            std::filesystem::remove(temp, ec);
            logLine("render: the shader programs cannot be kept in " + file_.string());
            return;
        }
    }
    std::filesystem::rename(temp, file_, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        logLine("render: the shader programs cannot be kept in " + file_.string());
    }
}

}  // namespace engine
