/*
 * Measures how long a TCP connection to an address takes, on a thread owned by the probe. The
 * constructor splits the address and starts the thread, Run resolves the host and tries its
 * addresses in turn, and the result comes back through atomics that the owner polls. A condition
 * variable serves callers that prefer to block. The destructor raises the cancel flag and joins,
 * so the thread never outlives the members it uses.
 */
#include "services/connectivity/Ping.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>

#include "services/config/ServicesConfig.h"

namespace peekaro::services {

// Brackets separate an IPv6 host from its port: "[::1]:53" gives "::1" and 53, "example.com:8080"
// gives "example.com" and 8080, and "2001:db8::1" is taken whole with the default port. `host` and
// `port` may already be changed when this returns false.
bool SplitHostPort(const std::string& address, int defaultPort, std::string& host, int& port) {
    port = defaultPort;
    std::string rest;
    if (!address.empty() && address.front() == '[') {
        const size_t close = address.find(']');
        if (close == std::string::npos) return false;
        host = address.substr(1, close - 1);
        rest = address.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return false;
        if (!rest.empty()) rest.erase(0, 1);
    } else {
        const size_t colon = address.find(':');
        // More than one colon without brackets: a bare IPv6 address.
        if (colon != std::string::npos && address.find(':', colon + 1) == std::string::npos) {
            host = address.substr(0, colon);
            rest = address.substr(colon + 1);
            if (rest.empty()) return false;
        } else {
            host = address;
        }
    }
    if (host.empty()) return false;
    if (!rest.empty()) {
        int p = 0;
        auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), p);
        // The number must use up the whole remainder, so "80x" is refused, as is a value too large
        // for an int.
        if (ec != std::errc() || end != rest.data() + rest.size() || p < 1 || p > 65535)
            return false;
        port = p;
    }
    return true;
}

TcpPing::TcpPing(std::string address, int defaultPort, int timeoutMs) {
    std::string host;
    int port = 0;
    if (!SplitHostPort(address, defaultPort, host, port)) {
        // No thread is started for a bad address: the probe is done from the start and its time
        // stays -1.
        done_.store(true);
        return;
    }
    thread_ = std::thread([this, host, port, timeoutMs] { Run(host, port, timeoutMs); });
}

TcpPing::~TcpPing() {
    cancel_.store(true);
    if (thread_.joinable()) thread_.join();
}

void TcpPing::Run(std::string host, int port, int timeoutMs) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    // One deadline spans the whole attempt, so a slow lookup or an unresponsive first address
    // leaves less time for the rest.
    const auto deadline = start + std::chrono::milliseconds(timeoutMs);
    int result = -1;
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* list = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &list) == 0) {
        for (addrinfo* a = list; a && result < 0 && !cancel_.load(); a = a->ai_next) {
            // Non-blocking, so that connect returns at once and the wait below can watch the
            // cancel flag.
            const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    a->ai_protocol);
            if (fd < 0) continue;
            const auto attempt = Clock::now();
            bool connected = ::connect(fd, a->ai_addr, a->ai_addrlen) == 0;
            if (!connected && errno == EINPROGRESS) {
                // Short slices, so that destroying the ping ends the wait at once.
                while (!cancel_.load() && Clock::now() < deadline) {
                    pollfd p{fd, POLLOUT, 0};
                    if (::poll(&p, 1, 50) > 0) {
                        // A socket also becomes writable when the connection fails; SO_ERROR tells
                        // the two apart.
                        int error = 0;
                        socklen_t len = sizeof error;
                        getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len);
                        connected = error == 0;
                        break;
                    }
                }
            }
            if (connected) {
                const auto ms =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - attempt)
                        .count();
                // Rounds to the nearest millisecond: 1499 µs gives 1 and 1500 µs gives 2. A result
                // of 0 is still a success, because only negative values mean failure.
                result = static_cast<int>((ms + 500) / 1000);
            }
            ::close(fd);
        }
        freeaddrinfo(list);
    }
    // Stored before done_, so whoever sees isDone() reads the final time.
    time_.store(cancel_.load() ? -1 : result);
    // Holding the mutex keeps Wait from missing the notification between testing done_ and going
    // to sleep.
    std::lock_guard lock(mutex_);
    done_.store(true);
    finished_.notify_all();
}

bool TcpPing::Wait(std::chrono::milliseconds bound) {
    std::unique_lock lock(mutex_);
    return finished_.wait_for(lock, bound, [this] { return done_.load(); });
}

PingFactory DefaultPingFactory() {
    return [](const std::string& address) -> std::unique_ptr<PingProbe> {
        // Read for each new ping, so a configuration installed later applies to the pings created
        // after it.
        const ConnectivitySettings& c = CurrentServicesConfig().connectivity;
        return std::make_unique<TcpPing>(address, c.pingPort, c.pingTimeoutMs);
    };
}

}  // namespace peekaro::services
