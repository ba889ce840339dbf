// Device::OpenURL: outside text becomes a process argument here, so it is checked strictly and
// never passes through a shell.

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/device/Device.h"
#include "engine/log/Log.h"

extern char** environ;

namespace peekaro {
namespace {

constexpr size_t kMaxUrlLength = 2048;

struct UrlState {
    UrlOpenMode mode = UrlOpenMode::Spawn;
    std::vector<Device::OpenRequest> recorded;
};

UrlState& U() {
    static UrlState state;
    return state;
}

// Printable ASCII that may appear unencoded in a URL; space, quotes, angle brackets,
// backslash, caret, backtick, braces and the bar must be percent-encoded.
bool IsUrlChar(unsigned char c) {
    if (c <= 0x20 || c >= 0x7F) return false;
    return std::strchr("\"<>\\^`{|}", c) == nullptr;
}

// For log lines: the address with anything unprintable escaped, and at most 200 characters.
std::string Printable(std::string_view text) {
    std::string out;
    for (unsigned char c : text.substr(0, 200)) {
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    if (text.size() > 200) out += "...";
    return out;
}

// Scheme and host only: query strings may carry tokens that do not belong in a log.
std::string SchemeAndHost(std::string_view url) {
    size_t hostStart = url.find("://") + 3;
    size_t hostEnd = url.find_first_of("/?#", hostStart);
    return std::string(url.substr(0, hostEnd == std::string_view::npos ? url.size() : hostEnd));
}

}  // namespace

std::string Device::CheckUrl(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxUrlLength) return "the address is longer than 2048 characters";
    for (unsigned char c : url) {
        if (c < 0x20 || c == 0x7F) return "the address contains a control character";
        if (!IsUrlChar(c)) return "the address contains a character that must be percent-encoded";
    }
    const size_t colon = url.find(':');
    std::string scheme;
    for (char c : url.substr(0, colon == std::string_view::npos ? 0 : colon))
        scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return "only http and https addresses are opened";
    if (url.substr(colon, 3) != "://") return "the address has no \"//\" after its scheme";
    const size_t hostStart = colon + 3;
    const size_t hostEnd = url.find_first_of("/?#", hostStart);
    std::string_view authority =
        url.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos
                                                                : hostEnd - hostStart);
    const size_t at = authority.rfind('@');
    std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
    if (host.empty() || host.front() == ':') return "the address has no host";
    return {};
}

bool Device::OpenURL(std::string_view url) {
    if (std::string why = CheckUrl(url); !why.empty()) {
        log::Warning("Device.OpenURL refused \"{}\": {}", Printable(url), why);
        return false;
    }
    OpenRequest request{std::string(url), {"xdg-open", std::string(url)}};
    if (U().mode == UrlOpenMode::Record) {
        log::Info("Device.OpenURL recorded {}", SchemeAndHost(url));
        U().recorded.push_back(std::move(request));
        return true;
    }
    char* argv[] = {request.argv[0].data(), request.argv[1].data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
    if (rc != 0) {
        log::Warning("Device.OpenURL could not start xdg-open: {}", std::strerror(rc));
        return false;
    }
    log::Info("Device.OpenURL opening {}", SchemeAndHost(url));
    // Reaped off the main thread so no zombie is left and the frame never waits.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

void Device::SetUrlOpenMode(UrlOpenMode mode) {
    U().mode = mode;
}

UrlOpenMode Device::urlOpenMode() {
    return U().mode;
}

const std::vector<Device::OpenRequest>& Device::recordedOpens() {
    return U().recorded;
}

void Device::ClearRecordedOpens() {
    U().recorded.clear();
}

}  // namespace peekaro
