#pragma once
// The remote configuration document: one JSON object of keys and plain values. The keys the game
// reads are checked against the type it reads them as; other keys may hold any plain value.

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace peekaro::services {

enum class RemoteValueType { Bool, Integer, Float, String };

using RemoteValueTypes = std::map<std::string, RemoteValueType, std::less<>>;

inline constexpr size_t kMaxRemoteKeyLength = 256;

// The document, or nullopt with `error` set to one line: not JSON, not an object, a value that
// is not plain (an object, list or null), or a value of a wrong type for its key.
std::optional<nlohmann::json> ParseRemoteDocument(std::string_view text,
                                                  const RemoteValueTypes& types,
                                                  std::string& error);

}  // namespace peekaro::services
