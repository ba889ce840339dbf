/*
 * Makes random hex strings and keeps one of them in Prefs as the installation's id; a stored value
 * that fails the format check is replaced.
 */
#include "services/config/Installation.h"

#include <fmt/format.h>

#include <random>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

namespace peekaro::services {
namespace {

// Lower case only, since that is what RandomHex writes.
bool IsInstallationId(const std::string& id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string RandomHex(int bytes) {
    static thread_local std::mt19937_64 generator(std::random_device{}());
    std::string out;
    while (static_cast<int>(out.size()) < bytes * 2) out += fmt::format("{:016x}", generator());
    // Each round adds 16 digits, so the text can be too long: 5 bytes need 10 digits, and 6 of the
    // 16 are cut.
    out.resize(static_cast<size_t>(bytes) * 2);
    return out;
}

std::string InstallationId() {
    std::string id = Prefs::GetString(kInstallationIdKey);
    if (IsInstallationId(id)) return id;
    if (!id.empty())
        log::Warning(
            "services: the stored installation id is unreadable; a new one "
            "is made");
    id = RandomHex(16);
    Prefs::SetString(kInstallationIdKey, id);
    log::Info("services: new installation {}", id);
    return id;
}

}  // namespace peekaro::services
