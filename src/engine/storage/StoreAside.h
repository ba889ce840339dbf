#pragma once
// Moving an unreadable store file out of the way without losing a byte of it.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace peekaro {

// Files SQLite keeps next to a database and replays into whatever database has that name.
inline constexpr std::string_view kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// "20261223T052305", in UTC.
std::string AsideTimestamp(std::chrono::system_clock::time_point when);

// "<file>.corrupt-<stamp>", or "<file>.corrupt-<stamp>-<n>" with the first counter for which
// neither that name nor any of its companions exist yet.
std::filesystem::path ChooseAsidePath(const std::filesystem::path& file, std::string_view stamp);

// Renames the file and its companions (those that exist) to the aside name, keeping them
// paired with it so SQLite opens the aside copy as it was. Returns the aside
// path, or nothing (with the reason in `error`) if any of them could not be moved.
std::optional<std::filesystem::path> MoveStoreAside(const std::filesystem::path& file,
                                                    std::string& error);

}  // namespace peekaro
