#pragma once
// Where a running program finds the game's data. An installed game lives under a prefix as
//   <prefix>/bin/street-cricket  and  <prefix>/share/street-cricket/{assets,content}
// and is found from the executable's own path, so it runs from any directory and without its build tree;
// a program run from the build tree uses the source's assets and the build's content.
#include <filesystem>

namespace engine {

struct DataPaths {
    std::filesystem::path assets;   // authored JSON data
    std::filesystem::path content;  // built textures, sounds, music, fonts
    bool installed = false;
};

/// The build tree's data: the source's assets and the build's content. Kept out of headers, so the build
/// tree's place on disk is compiled into one file only.
DataPaths buildTreeDataPaths();

/// The path of the running executable (empty when the system cannot tell).
std::filesystem::path currentExecutable();

/// The data beside `executable` when it is an installed game, else the build tree's.
DataPaths locateDataPaths(const std::filesystem::path& executable = currentExecutable());

}  // namespace engine
