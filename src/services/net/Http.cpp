/*
 * Checks a service address and runs one blocking libcurl transfer for it. Perform refuses a bad
 * address before touching libcurl, then lets two callbacks steer the transfer: Write collects the
 * body up to the size limit, and Progress watches the caller's cancel flag. The outcome is folded
 * into an HttpResponse, where an HTTP error status still counts as transferred and only a broken
 * transfer fills `error`.
 */
#include "services/net/Http.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <mutex>

namespace peekaro::services {
namespace {

// curl_global_init must run before other libcurl use, and several service threads may arrive here
// together; call_once makes the later ones wait for the first.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Sink {
    std::string* body;
    size_t maxBytes;
    bool tooLarge = false;
};

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes is accepted. This check also covers answers that announce no
    // length, which CURLOPT_MAXFILESIZE_LARGE cannot judge in advance.
    if (sink->body->size() + n > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    sink->body->append(data, n);
    return n;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK. A null `user` means that
// the caller gave no cancel flag.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* cancel = static_cast<const std::atomic<bool>*>(user);
    return cancel && cancel->load() ? 1 : 0;
}

bool StartsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string HttpResponse::Describe() const {
    if (!transferred) return error;
    if (ok()) return fmt::format("status {}", status);
    return fmt::format("the server answered with status {}", status);
}

std::string CheckServiceUrl(std::string_view url) {
    // The cast matters where char is signed: bytes of 0x80 and above would otherwise be negative
    // and be refused as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f)
            return "the address holds a space or a control character";
    std::string_view rest;
    if (StartsWith(url, "http://")) {
        rest = url.substr(7);
    } else if (StartsWith(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWith(url, "file://")) {
        if (!StartsWith(url.substr(7), "/"))
            return "a file address needs an absolute path (file:///path/to/file)";
        if (url.size() == 8) return "the file address names no file";
        return {};
    } else {
        return "the address must start with http://, https:// or file://";
    }
    if (rest.empty() || rest.front() == '/' || rest.front() == ':' || rest.front() == '?')
        return "the address names no host";
    return {};
}

HttpResponse Perform(const HttpRequest& request, const std::atomic<bool>* cancel) {
    HttpResponse response;
    if (std::string why = CheckServiceUrl(request.url); !why.empty()) {
        response.error = why;
        return response;
    }
    GlobalInit();
    CURL* curl = curl_easy_init();
    if (!curl) {
        response.error = "the transfer library could not start a transfer";
        return response;
    }
    Sink sink{&response.body, request.maxBytes};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
    for (const std::string& h : request.headers) headers = curl_slist_append(headers, h.c_str());

    // The options hold pointers to `sink`, `errorBuffer`, `cancel`, the header list and the
    // request body, so all of them must live until the transfer ends.
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // Narrower than the list above: a file may be asked for directly, but a server cannot redirect
    // to one.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
    // Service threads must not get the transfer library's alarm signals.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, request.connectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // libcurl calls the progress callback only when NOPROGRESS is off; without this line `cancel`
    // would have no effect.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, cancel);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "peekaro");
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }

    const CURLcode code = curl_easy_perform(curl);
    if (code == CURLE_OK) {
        response.transferred = true;
        // A file has no HTTP status; leaving 0 lets ok() count it as a success.
        if (request.url.rfind("file://", 0) != 0)
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.status);
    } else {
        // Drops a partly received body, so that it cannot be mistaken for a whole one.
        response.body.clear();
        // The limit can trip in two places: in Write while data arrives, or in libcurl when the
        // announced size is already too large.
        response.tooLarge = sink.tooLarge || code == CURLE_FILESIZE_EXCEEDED;
        response.timedOut = code == CURLE_OPERATION_TIMEDOUT;
        if (response.tooLarge) {
            response.error = fmt::format("the answer is larger than {} bytes", request.maxBytes);
        } else if (code == CURLE_ABORTED_BY_CALLBACK) {
            response.error = "the transfer was cancelled";
        } else {
            // The buffer holds the more detailed message but may stay empty; the general text for
            // the code then stands in.
            response.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        }
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(curl);
    return response;
}

}  // namespace peekaro::services
