#pragma once
// The engine's levelled log. Game code logs diagnostics here; tests read captured lines.

#include <fmt/format.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace peekaro {

enum class LogLevel { Debug, Info, Warning, Error, Off };

namespace log {

void Write(LogLevel level, std::string_view message);
void SetLevel(LogLevel level);
LogLevel GetLevel();
// "debug", "info", "warning" (or "warn"), "error", "off"; false on anything else.
bool ParseLevel(std::string_view text, LogLevel& out);

inline void Info(std::string_view m) { Write(LogLevel::Info, m); }
inline void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
inline void Error(std::string_view m) { Write(LogLevel::Error, m); }
inline void Debug(std::string_view m) { Write(LogLevel::Debug, m); }

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Debug(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
}

struct CapturedLine {
    LogLevel level;
    std::string text;
};

// Collects every line written while it lives (whatever the console level), for tests.
class Capture {
public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;

    std::vector<CapturedLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    bool Contains(LogLevel level, std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

    void Push(LogLevel level, std::string text);

private:
    mutable std::mutex mutex_;
    std::vector<CapturedLine> lines_;
};

}  // namespace log
}  // namespace peekaro
