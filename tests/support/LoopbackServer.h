#pragma once
// A real HTTP server on 127.0.0.1 for tests of the remote configuration and analytics clients.
// One handler answers every GET and POST; tests replace it at any time. Every request is kept,
// and tests wait for requests on a condition variable with a generous bound.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace peekaro::testing {

struct ReceivedRequest {
    std::string method;
    std::string path;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

struct Reply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Announce this many bytes but send only `body`, then close (a cut-off transfer).
    size_t announcedLength = 0;
    // Hold the answer until Release() or the server stops (a server slower than any timeout).
    bool hold = false;
};

class LoopbackServer {
  public:
    // Listens on a free port of 127.0.0.1 (or on `port`) at once.
    explicit LoopbackServer(int port = 0);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const;

    void SetHandler(std::function<Reply(const ReceivedRequest&)> handler);
    void Serve(Reply reply);  // the same reply to every request

    // Stops listening (connections are then refused) and starts again on the same port.
    void Stop();
    void Start();

    // Lets held replies go.
    void Release();

    std::vector<ReceivedRequest> Requests() const;
    // Waits until at least `count` requests arrived; false after `bound`.
    bool WaitForRequests(size_t count,
                         std::chrono::milliseconds bound = std::chrono::seconds(30)) const;

  private:
    void Listen();

    int port_ = 0;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::function<Reply(const ReceivedRequest&)> handler_;
    std::vector<ReceivedRequest> requests_;
    bool released_ = false;
};

}  // namespace peekaro::testing
