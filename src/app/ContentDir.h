#pragma once
// Where the shipped content (content/levels, remote-config.json) is found.

#include <filesystem>
#include <optional>
#include <vector>

namespace peekaro {

// The candidates in the order they are tried: $PEEKARO_CONTENT_DIR when set, then beside the
// executable (content/, ../content, ../../content for build/<preset>/peekaro,
// ../share/peekaro/content when installed), then the source tree the program was built from.
std::vector<std::filesystem::path> ContentDirCandidates();

// The first candidate that is a directory. A set $PEEKARO_CONTENT_DIR that is not a directory
// is logged and skipped.
std::optional<std::filesystem::path> FindContentDir();

}  // namespace peekaro
