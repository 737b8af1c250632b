#include "engine/app/data_paths.h"

#include <system_error>

namespace fs = std::filesystem;

namespace engine {

fs::path currentExecutable() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path{} : exe;
}

DataPaths locateDataPaths(const fs::path& executable) {
    if (!executable.empty()) {
        const fs::path share = executable.parent_path().parent_path() / "share" / "street-cricket";
        std::error_code ec;
        // Both halves must be there: a lone share folder of another version is no install of this one.
        if (fs::is_directory(share / "assets", ec) && fs::is_regular_file(share / "content" / "manifest.json", ec))
            return {share / "assets", share / "content", true};
    }
    return buildTreeDataPaths();
}

DataPaths buildTreeDataPaths() { return {STREET_ASSETS_DIR, STREET_CONTENT_DIR, false}; }

}  // namespace engine
