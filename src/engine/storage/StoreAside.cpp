/*
 * Renames a store file and its companions to a free name beside it. The name is chosen first,
 * because a rename silently replaces an existing file. The main file moves before its companions,
 * and a failure at either stage returns nullopt with the reason in error.
 */
#include "engine/storage/StoreAside.h"

#include <ctime>
#include <system_error>

#include <fmt/format.h>

namespace peekaro {
namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    return fs::path(file.string() + std::string(suffix));
}

// symlink_status does not follow links, so a dangling link also counts as a taken name.
bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

bool AnyExists(const fs::path& candidate) {
    if (Exists(candidate)) return true;
    for (std::string_view suffix : kCompanionSuffixes)
        if (Exists(WithSuffix(candidate, suffix))) return true;
    return false;
}

}  // namespace

// UTC, so the name does not depend on the time zone.
std::string AsideTimestamp(std::chrono::system_clock::time_point when) {
    std::time_t t = std::chrono::system_clock::to_time_t(when);
    std::tm parts{};
    gmtime_r(&t, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%S", &parts);
    return text;
}

// Tries "FILE.corrupt-STAMP", then the same with "-1", "-2" and so on, until neither the name nor
// its companions exist.
fs::path ChooseAsidePath(const fs::path& file, std::string_view stamp) {
    std::string base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    fs::path candidate(base);
    for (int counter = 1; AnyExists(candidate); ++counter)
        candidate = fs::path(fmt::format("{}-{}", base, counter));
    return candidate;
}

std::optional<fs::path> MoveStoreAside(const fs::path& file, std::string& error) {
    fs::path aside = ChooseAsidePath(file, AsideTimestamp(std::chrono::system_clock::now()));
    std::error_code ec;
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (std::string_view suffix : kCompanionSuffixes) {
        fs::path companion = WithSuffix(file, suffix);
        // Companions are optional; a missing one is no failure.
        if (!Exists(companion)) continue;
        fs::rename(companion, WithSuffix(aside, suffix), ec);
        // A companion left behind would be replayed into a fresh store, so none may be started.
        if (ec) {
            error = fmt::format("{} was moved to {}, but {} could not be moved: {}", file.string(),
                                aside.string(), companion.string(), ec.message());
            return std::nullopt;
        }
    }
    return aside;
}

}  // namespace peekaro
