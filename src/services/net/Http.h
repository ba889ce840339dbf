#pragma once
// Transfers over http://, https:// and file:// with libcurl. Perform blocks, so it runs on a
// service's own thread (Worker); nothing on the main thread waits for a transfer.

#include <atomic>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace peekaro::services {

struct HttpRequest {
    std::string method = "GET";  // GET or POST
    std::string url;
    std::vector<std::string> headers;  // "Name: value"
    std::string body;                  // sent with POST
    long connectTimeoutMs = 3000;
    long timeoutMs = 10000;         // the whole transfer
    size_t maxBytes = 1024 * 1024;  // a longer body fails the transfer
};

struct HttpResponse {
    bool transferred = false;  // a response arrived whole (any status), or the file was read
    long status = 0;           // HTTP status; 0 for file://
    std::string body;
    std::string error;  // why nothing usable arrived; empty when transferred
    bool tooLarge = false;
    bool timedOut = false;

    bool ok() const { return transferred && (status == 0 || (status >= 200 && status < 300)); }
    // One line for the log: the error, or the status of a response that is not a success.
    std::string Describe() const;
};

// Why `url` cannot be used, or empty: http://host..., https://host... or file:///absolute/path.
std::string CheckServiceUrl(std::string_view url);

// Runs the transfer. `cancel` (may be null) ends it early when it becomes true. Redirects are
// followed between http and https only, never to a file.
HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel = nullptr);

}  // namespace peekaro::services
