#pragma once
// A data file that cannot be loaded: names the file, the JSON path inside it and what was expected.
#include <stdexcept>
#include <string>

namespace engine {

class LoadError : public std::runtime_error {
public:
    LoadError(std::string file, std::string jsonPath, const std::string& problem)
        : std::runtime_error(file + ": " + (jsonPath.empty() ? "" : jsonPath + ": ") + problem),
          file_(std::move(file)), jsonPath_(std::move(jsonPath)) {}
    const std::string& file() const { return file_; }
    const std::string& jsonPath() const { return jsonPath_; }

private:
    std::string file_;
    std::string jsonPath_;
};

}  // namespace engine
