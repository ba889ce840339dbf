#pragma once
// The installation id: 128 random bits as 32 hex digits, made at the first sign-in of an
// installation and kept in the store. The services send it with every request.

#include <string>

namespace peekaro::services {

inline constexpr const char* kInstallationIdKey = "services.installationId";

// Main thread. Reads the stored id, or makes and stores a new one (also in place of an
// unreadable one, with a warning).
std::string InstallationId();

// Random hex digits for ids and tokens (`bytes` random bytes, two digits each).
std::string RandomHex(int bytes);

}  // namespace peekaro::services
