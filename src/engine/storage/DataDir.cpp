/*
 * Picks the directory for the game's data and tries to create it. A non-empty override wins;
 * otherwise the search goes through the environment, then the password database, then the current
 * directory. A lookup that finds nothing falls through to the next, so the caller gets a path in
 * every case.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/log/Log.h"

namespace peekaro {
namespace fs = std::filesystem;

namespace {

std::optional<fs::path> AbsoluteEnv(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return std::nullopt;
    fs::path p(value);
    if (!p.is_absolute()) {
        // The XDG base directory rules say relative values are to be ignored.
        log::Warning("{} is not an absolute path (\"{}\"); ignoring it", name, value);
        return std::nullopt;
    }
    return p;
}

std::optional<fs::path> HomeFromPasswd() {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit, hence the fallback size. The strings in entry
    // point into this buffer, so the directory is copied into a path before returning.
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) != 0 || !result ||
        !result->pw_dir || result->pw_dir[0] != '/')
        return std::nullopt;
    return fs::path(result->pw_dir);
}

fs::path DefaultDataDir() {
    if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "peekaro";
    auto home = AbsoluteEnv("HOME");
    if (!home) home = HomeFromPasswd();
    if (home) return *home / ".local" / "share" / "peekaro";
    std::error_code ec;
    fs::path here = fs::current_path(ec);
    // Without a readable current directory this stays relative: "./peekaro-data".
    fs::path fallback = (ec ? fs::path(".") : here) / "peekaro-data";
    log::Warning("no home directory is known; keeping the game's data in {}", fallback.string());
    return fallback;
}

}  // namespace

fs::path ResolveDataDir(const std::optional<std::string>& overrideDir) {
    fs::path dir;
    if (overrideDir && !overrideDir->empty()) {
        std::error_code ec;
        dir = fs::absolute(*overrideDir, ec);
        // If it cannot be made absolute, the override is used as given.
        if (ec) dir = *overrideDir;
    } else {
        if (overrideDir) log::Warning("the data directory override is empty; using the default");
        dir = DefaultDataDir();
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) log::Error("cannot create the data directory {}: {}", dir.string(), ec.message());
    return dir;
}

}  // namespace peekaro
