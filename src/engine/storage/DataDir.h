#pragma once
// Where everything the game stores lives.

#include <filesystem>
#include <optional>
#include <string>

namespace peekaro {

// The override when given, else $XDG_DATA_HOME/peekaro (only when that is an absolute path),
// else $HOME/.local/share/peekaro. The directory is created; a failure to create it is logged
// and the path is still returned, so the store's own open reports what went wrong.
std::filesystem::path ResolveDataDir(const std::optional<std::string>& overrideDir);

// The store file inside a data directory.
inline std::filesystem::path StoreFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "peekaro.db";
}

}  // namespace peekaro
