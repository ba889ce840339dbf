/*
 * Runs an httplib server on a thread of its own and answers requests through one replaceable
 * handler. Each GET or POST is copied into requests_, announced on changed_ and then answered.
 * mutex_ guards the handler, the requests and the release flag, which the worker threads share
 * with the test. Start and Stop may alternate, and requests, handler and port carry over between
 * runs.
 */
#include "support/LoopbackServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace peekaro::testing {

LoopbackServer::LoopbackServer(int port) : port_(port) {
    // Set before Start, because a request may arrive as soon as the server listens.
    handler_ = [](const ReceivedRequest&) { return Reply{404, "", "text/plain"}; };
    Start();
}

LoopbackServer::~LoopbackServer() {
    // Comes before Stop: a worker still holding a reply would keep the server's thread from
    // ending, and the join would hang.
    Release();
    Stop();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::SetHandler(std::function<Reply(const ReceivedRequest&)> handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void LoopbackServer::Serve(Reply reply) {
    SetHandler([reply](const ReceivedRequest&) { return reply; });
}

void LoopbackServer::Release() {
    std::lock_guard lock(mutex_);
    // Stays set from here on, so later replies with hold go out at once.
    released_ = true;
    changed_.notify_all();
}

std::vector<ReceivedRequest> LoopbackServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackServer::WaitForRequests(size_t count, std::chrono::milliseconds bound) const {
    std::unique_lock lock(mutex_);
    // Counts from construction, as requests_ is not cleared by Stop or Start.
    return changed_.wait_for(lock, bound, [&] { return requests_.size() >= count; });
}

void LoopbackServer::Stop() {
    if (!server_) return;
    server_->stop();
    // The thread uses server_, so it has to end before the server is destroyed.
    if (thread_.joinable()) thread_.join();
    server_.reset();
}

void LoopbackServer::Start() {
    if (server_) return;
    server_ = std::make_unique<httplib::Server>();
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest r;
        r.method = req.method;
        r.path = req.path;
        r.body = req.body;
        for (const auto& [k, v] : req.headers) {
            std::string name = k;
            std::transform(name.begin(), name.end(), name.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // A header sent more than once keeps the last value seen.
            r.headers[name] = v;
        }
        Reply reply;
        {
            std::unique_lock lock(mutex_);
            requests_.push_back(r);
            changed_.notify_all();
            // Runs with mutex_ held, so a handler must not call SetHandler, Requests or anything
            // else here that locks it. The wait below gives the mutex up, so other requests go on
            // during a hold.
            reply = handler_(r);
            if (reply.hold) changed_.wait(lock, [this] { return released_; });
        }
        res.status = reply.status;
        if (reply.announcedLength > reply.body.size()) {
            // Shared with the provider, which httplib calls after this function has returned. With
            // 10 bytes of body and 100 announced, the call at offset 0 sends the 10 and the one at
            // offset 10 returns false.
            auto body = std::make_shared<std::string>(reply.body);
            res.set_content_provider(
                reply.announcedLength, reply.contentType,
                [body](size_t offset, size_t, httplib::DataSink& sink) {
                    if (offset < body->size())
                        sink.write(body->data() + offset, body->size() - offset);
                    return offset < body->size();  // then give up: the connection is closed
                });
        } else {
            res.set_content(reply.body, reply.contentType.c_str());
        }
    };
    server_->Get(".*", handle);
    server_->Post(".*", handle);
    server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
    if (port_ == 0) {
        // The chosen port is kept, so a later Start binds the same one.
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port_)) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port_));
    }
    if (port_ <= 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    // The socket listens from the bind on; the loop must run before stop() can end it.
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::yield();
}

}  // namespace peekaro::testing
