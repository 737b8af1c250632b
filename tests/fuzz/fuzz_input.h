#pragma once
// Shared by the fuzz targets: each defines LLVMFuzzerTestOneInput. Built with libFuzzer (`make fuzz`) it is
// explored for new inputs; built normally it is linked with corpus_runner.cpp and replays its corpus as a test.
// A target lets through only the errors the loader promises for bad input (LoadError and its kin); anything
// else escaping, or a crash, is a fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace fuzz {

/// The input as text.
inline std::string text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

/// A folder of this process's own under the temporary folder, made once.
inline const std::filesystem::path& scratchDir() {
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("street-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace fuzz
