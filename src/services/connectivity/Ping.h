#pragma once
// The platform's asynchronous ping: created with an address, polled for completion, read as a
// time in milliseconds or a negative value on failure, then destroyed. This platform measures a
// ping as a timed TCP connection to the address (ICMP needs privileges a game does not have);
// the attempt runs on its own thread and never holds up a frame.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace peekaro::services {

class PingProbe {
  public:
    virtual ~PingProbe() = default;
    virtual bool isDone() const = 0;
    // Milliseconds, or -1 when the ping failed; meaningful once isDone().
    virtual int time() const = 0;
};

class TcpPing : public PingProbe {
  public:
    // `address` is "host", "host:port", "[v6]:port"; without a port `defaultPort` is used.
    TcpPing(std::string address, int defaultPort, int timeoutMs);
    ~TcpPing() override;  // ends the attempt at once
    bool isDone() const override { return done_.load(); }
    int time() const override { return time_.load(); }
    // Blocks until done or `bound` passes (tests and tools; the game polls).
    bool Wait(std::chrono::milliseconds bound);

  private:
    void Run(std::string host, int port, int timeoutMs);
    std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<bool> done_{false};
    std::atomic<int> time_{-1};
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

// Splits "host:port" / "[v6]:port" / "host"; false for an empty host or a bad port.
bool SplitHostPort(const std::string& address, int defaultPort, std::string& host, int& port);

using PingFactory = std::function<std::unique_ptr<PingProbe>(const std::string& address)>;

// The ping of this run: a TcpPing with the port and timeout of services.json.
PingFactory DefaultPingFactory();

}  // namespace peekaro::services
