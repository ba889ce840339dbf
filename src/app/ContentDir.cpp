/*
 * Builds an ordered list of places where the content may lie, without testing them, then takes the
 * first that is a directory, so adding a place or changing its priority touches only the list.
 */
#include "app/ContentDir.h"

#include <cstdlib>
#include <system_error>

#include "engine/log/Log.h"

namespace peekaro {
namespace fs = std::filesystem;

std::vector<fs::path> ContentDirCandidates() {
    std::vector<fs::path> candidates;
    if (const char* env = std::getenv("PEEKARO_CONTENT_DIR"); env && *env)
        candidates.emplace_back(env);
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec && !exe.empty()) {
        fs::path dir = exe.parent_path();
        candidates.push_back(dir / "content");
        candidates.push_back(dir / ".." / "content");
        candidates.push_back(dir / ".." / ".." / "content");
        candidates.push_back(dir / ".." / "share" / "peekaro" / "content");
    }
#ifdef PEEKARO_SOURCE_DIR
    candidates.push_back(fs::path(PEEKARO_SOURCE_DIR) / "content");
#endif
    return candidates;
}

std::optional<fs::path> FindContentDir() {
    const char* env = std::getenv("PEEKARO_CONTENT_DIR");
    bool first = true;
    for (const auto& candidate : ContentDirCandidates()) {
        std::error_code ec;
        bool isDir = fs::is_directory(candidate, ec);
        // When the variable is set, its entry is at the front of the list, so only the first pass
        // can be about it.
        if (first && env && *env && !isDir)
            log::Warning("PEEKARO_CONTENT_DIR \"{}\" is not a directory; looking elsewhere", env);
        first = false;
        if (!isDir) continue;
        fs::path resolved = fs::weakly_canonical(candidate, ec);
        // If resolving the ".." parts fails, the unresolved path still serves, since it was just
        // found to be a directory.
        return ec ? candidate : resolved;
    }
    return std::nullopt;
}

}  // namespace peekaro
