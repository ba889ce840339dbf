/*
 * Sends each message to the live captures first and then, if its level passes the global
 * threshold, to a coloured stderr logger. Captures add themselves to a shared list on construction
 * and leave it on destruction, so Write reaches them without the caller knowing of them. One mutex
 * guards that list and each capture has its own for its lines.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>

namespace peekaro::log {
namespace {

std::atomic<LogLevel> gLevel{LogLevel::Info};
std::mutex gCapturesMutex;
std::vector<Capture*> gCaptures;

spdlog::logger& Console() {
    // stderr keeps stdout free for the program's own output (summaries, --help).
    static auto logger = [] {
        // spdlog registers loggers by name and throws on a duplicate, so this must run once; the
        // static above sees to that.
        auto l = spdlog::stderr_color_mt("peekaro");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        // Lets everything through here, which leaves gLevel as the one threshold.
        l->set_level(spdlog::level::trace);
        return l;
    }();
    return *logger;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return spdlog::level::debug;
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

}  // namespace

void Write(LogLevel level, std::string_view message) {
    {
        // Held while pushing, so a capture cannot be destroyed halfway: its destructor needs the
        // same mutex. Locks are taken in the order list, then capture.
        std::lock_guard lock(gCapturesMutex);
        for (Capture* c : gCaptures) c->Push(level, std::string(message));
    }
    // Off is the highest value, so a threshold of Off stops the four real levels, and the second
    // test stops a message written at Off itself.
    if (level >= gLevel.load() && level != LogLevel::Off) Console().log(ToSpd(level), message);
}

void SetLevel(LogLevel level) { gLevel = level; }
LogLevel GetLevel() { return gLevel; }

bool ParseLevel(std::string_view text, LogLevel& out) {
    if (text == "debug") out = LogLevel::Debug;
    else if (text == "info") out = LogLevel::Info;
    else if (text == "warning" || text == "warn") out = LogLevel::Warning;
    else if (text == "error") out = LogLevel::Error;
    else if (text == "off") out = LogLevel::Off;
    else return false;
    return true;
}

Capture::Capture() {
    std::lock_guard lock(gCapturesMutex);
    gCaptures.push_back(this);
}

Capture::~Capture() {
    std::lock_guard lock(gCapturesMutex);
    std::erase(gCaptures, this);
}

void Capture::Push(LogLevel level, std::string text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, std::move(text)});
}

std::vector<CapturedLine> Capture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, because Count locks mutex_ and a std::mutex cannot be locked twice by one
// thread. An empty fragment matches any line.
bool Capture::Contains(std::string_view fragment) const { return Count(fragment) > 0; }

bool Capture::Contains(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return std::any_of(lines_.begin(), lines_.end(), [&](const CapturedLine& l) {
        return l.level == level && l.text.find(fragment) != std::string::npos;
    });
}

size_t Capture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const CapturedLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void Capture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace peekaro::log
