#pragma once
// The driver's binaries of linked shader programs, kept in one file between runs: a later start links its
// programs from them without compiling GLSL, which spares the driver's compiler its memory and its time.
// Each binary is found by a key made from the program's sources and the driver's name and version, so a new
// driver or an edited shader simply misses. Plain data: the GL calls are the renderer's.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class ProgramBinaries {
public:
    struct Binary {
        std::uint32_t format = 0;  ///< the driver's binary format
        std::string bytes;
    };

    /// Reads `file` (empty: nothing is kept). A missing file is an empty store; a damaged one is set aside
    /// with a log line and the store starts empty.
    explicit ProgramBinaries(std::filesystem::path file);

    /// The key of a program: its vertex and fragment sources and the driver that links it.
    static std::uint64_t key(std::string_view vertex, std::string_view fragment, std::string_view driver);

    /// The binary kept for `key`, or null. Marks it as used this run.
    const Binary* find(std::uint64_t key);
    /// Keeps a newly linked program's binary (an empty one is not kept).
    void keep(std::uint64_t key, Binary binary);
    /// Writes the file when something was kept this run, with only the binaries used or kept this run (those of
    /// edited shaders drop out). The file is replaced whole, so another run never reads half of one.
    void save();

    std::size_t size() const { return binaries_.size(); }

private:
    struct Entry {
        Binary binary;
        bool used = false;
    };
    bool read(const std::string& data);

    std::filesystem::path file_;
    std::unordered_map<std::uint64_t, Entry> binaries_;
    bool changed_ = false;
};

}  // namespace engine
