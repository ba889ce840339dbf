/*
 * Turns a text script into a list of input events and plays them back frame by frame. Parse cuts
 * the text into lines, strips comments and hands the tokens to ParseLine, which checks syntax and
 * also tracks which fingers are down, so an impossible gesture is rejected before the run starts.
 * The first bad line ends parsing, and no partial script is returned. Push then walks the events
 * with a cursor that moves forward, which works because parsing guarantees frame order.
 */
#include "backends/headless/ScriptedInput.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace peekaro {
namespace {

constexpr int kMaxFingerId = 999;  // ids above are the input system's own pinch fingers

// What ParseLine remembers about a finger that is down: the line of its began event, for error
// messages, and its last position, to check stationary events.
struct FingerState {
    int downLine = 0;
    Vec2 position;
};

// Splits at spaces, tabs and carriage returns, so files with CRLF line ends parse the same. The
// results are views into `line` and live no longer than its text.
std::vector<std::string_view> Tokens(std::string_view line) {
    std::vector<std::string_view> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) tokens.push_back(line.substr(start, i - start));
    }
    return tokens;
}

// Accepts an index past the last token, so callers can report a missing field without checking
// first.
std::string Quoted(const std::vector<std::string_view>& tokens, size_t index) {
    return index < tokens.size() ? fmt::format("\"{}\"", tokens[index]) : "the end of the line";
}

// Demanding a leading digit rules out signs, and `end` must reach the end of the text. With max
// 999, "12" gives 12, while "-1", "12x" and "1000" give nothing.
std::optional<int> WholeNumber(std::string_view text, int max) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value > max) return std::nullopt;
    return value;
}

// Negative and fractional values are fine. The isfinite test is there because from_chars also
// accepts "inf" and "nan".
std::optional<float> Coordinate(std::string_view text) {
    double value = 0;
    if (text.starts_with('+')) return std::nullopt;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return static_cast<float>(value);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::optional<TouchPhase> PhaseNamed(std::string_view name) {
    static const std::map<std::string, TouchPhase, std::less<>> phases = {
        {"began", TouchPhase::Began},
        {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary},
        {"ended", TouchPhase::Ended},
        {"canceled", TouchPhase::Canceled}};
    auto it = phases.find(Lower(name));
    return it == phases.end() ? std::nullopt : std::optional(it->second);
}

std::optional<Key> KeyNamed(std::string_view name) {
    static const std::map<std::string, Key, std::less<>> keys = {{"escape", Key::Escape},
                                                                 {"back", Key::Back},
                                                                 {"space", Key::Space},
                                                                 {"enter", Key::Enter},
                                                                 {"f11", Key::F11}};
    auto it = keys.find(Lower(name));
    return it == keys.end() ? std::nullopt : std::optional(it->second);
}

// Moved and stationary both become Move; the difference survives in ScriptedEvent::phase.
PointerEvent::Kind KindOf(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return PointerEvent::Kind::Down;
        case TouchPhase::Ended:
            return PointerEvent::Kind::Up;
        case TouchPhase::Canceled:
            return PointerEvent::Kind::Cancel;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
    }
    return PointerEvent::Kind::Move;
}

// Parses one line that holds an event; returns an error message without the location.
std::string ParseLine(const std::vector<std::string_view>& t, int previousFrame,
                      std::map<int, FingerState>& fingers, ScriptedEvent& event) {
    // Parse skips lines without tokens, so t[0] exists here. Later fields are checked against
    // t.size() before use.
    auto frame = WholeNumber(t[0], INT32_MAX);
    if (!frame)
        return fmt::format("expected a frame number (a whole number from 0), got {}", Quoted(t, 0));
    // Equal frames are allowed, so several events can share one frame: after a line for frame 5,
    // another 5 passes and 4 is an error.
    if (*frame < previousFrame)
        return fmt::format("expected a frame of at least {} (lines go in frame order), got {}",
                           previousFrame, Quoted(t, 0));
    event.frame = *frame;

    if (t.size() > 1 && Lower(t[1]) == "key") {
        auto key = t.size() > 2 ? KeyNamed(t[2]) : std::nullopt;
        if (!key)
            return fmt::format("expected a key name (escape, back, space, enter or f11), got {}",
                               Quoted(t, 2));
        if (t.size() > 3)
            return fmt::format("expected the end of the line after the key name, got {}",
                               Quoted(t, 3));
        event.isKey = true;
        event.key = *key;
        return {};
    }

    auto finger = t.size() > 1 ? WholeNumber(t[1], kMaxFingerId) : std::nullopt;
    if (!finger)
        return fmt::format("expected a finger id (a whole number from 0 to {}) or \"key\", got {}",
                           kMaxFingerId, Quoted(t, 1));
    auto phase = t.size() > 2 ? PhaseNamed(t[2]) : std::nullopt;
    if (!phase)
        return fmt::format("expected a phase (began, moved, stationary, ended or canceled), got {}",
                           Quoted(t, 2));
    auto x = t.size() > 3 ? Coordinate(t[3]) : std::nullopt;
    if (!x) return fmt::format("expected the x position in pixels, got {}", Quoted(t, 3));
    auto y = t.size() > 4 ? Coordinate(t[4]) : std::nullopt;
    if (!y) return fmt::format("expected the y position in pixels, got {}", Quoted(t, 4));
    if (t.size() > 5)
        return fmt::format("expected the end of the line after the y position, got {}",
                           Quoted(t, 5));

    Vec2 position(*x, *y);
    auto down = fingers.find(*finger);
    // From here the line is well formed and is checked against the finger's state: began needs a
    // finger that is up, every other phase one that is down. After "0 1 began 10 10", the line "1
    // 1 stationary 10 10" passes but "1 1 stationary 11 10" fails.
    if (*phase == TouchPhase::Began) {
        if (down != fingers.end())
            return fmt::format(
                "expected moved, stationary, ended or canceled for finger {}, which is down "
                "since line {}, got {}",
                *finger, down->second.downLine, Quoted(t, 2));
    } else if (down == fingers.end()) {
        return fmt::format("expected began for finger {}, which is not down, got {}", *finger,
                           Quoted(t, 2));
    } else if (*phase == TouchPhase::Stationary && !(down->second.position == position)) {
        return fmt::format(
            "expected finger {}'s position {} {} for stationary (it does not move), got {} {}",
            *finger, down->second.position.x, down->second.position.y, t[3], t[4]);
    }

    event.isKey = false;
    event.phase = *phase;
    event.pointer.kind = KindOf(*phase);
    event.pointer.fingerId = *finger;
    event.pointer.position = position;
    // The state changes only after every check has passed. Lifting a finger forgets it, so the
    // same id may begin again later; `down` is valid in that branch because a finger that is not
    // down has already returned an error.
    if (*phase == TouchPhase::Ended || *phase == TouchPhase::Canceled) {
        fingers.erase(down);
    } else if (*phase == TouchPhase::Began) {
        // The line number is not known here, so downLine stays 0 until Parse fills it in.
        fingers[*finger] = FingerState{0, position};
    } else {
        down->second.position = position;
    }
    return {};
}

}  // namespace

std::optional<ScriptedInput> ScriptedInput::Parse(std::string_view text,
                                                  std::string_view sourceName, std::string& error) {
    ScriptedInput input;
    std::map<int, FingerState> fingers;
    int previousFrame = 0;
    int lineNumber = 0;
    size_t pos = 0;
    // The comparison includes text.size(), so text ending in a newline yields one last empty line,
    // which is skipped. Without a final newline `end` becomes text.size() and `pos` moves past it,
    // which ends the loop.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        // Cut before splitting, so a comment may follow an event, as in "5 key back # leave".
        if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        auto tokens = Tokens(line);
        if (tokens.empty()) continue;
        ScriptedEvent event;
        event.line = lineNumber;
        if (auto message = ParseLine(tokens, previousFrame, fingers, event); !message.empty()) {
            error = fmt::format("{}:{}: {}", sourceName, lineNumber, message);
            return std::nullopt;
        }
        if (!event.isKey && event.phase == TouchPhase::Began)
            fingers[event.pointer.fingerId].downLine = lineNumber;
        previousFrame = event.frame;
        input.events_.push_back(event);
    }
    // A finger still down at the end of the text is accepted.
    return input;
}

std::optional<ScriptedInput> ScriptedInput::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Opening a directory as a stream can succeed on some platforms, so it is caught first. With
    // the error code overload a missing path does not throw and falls through to the open below.
    if (std::filesystem::is_directory(path, ec)) {
        error = fmt::format("{}: cannot read the input file: it is a directory", path);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = fmt::format("{}: cannot read the input file: {}", path, std::strerror(errno));
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        error = fmt::format("{}: cannot read the input file", path);
        return std::nullopt;
    }
    // The temporary string lives until Parse returns, and the events keep no views into it.
    return Parse(content.str(), path, error);
}

// With events on frames 0, 0 and 3, Push(0) sends two, Push(1) none and Push(3) the last. The
// cursor never goes back, so repeating a frame sends nothing again.
void ScriptedInput::Push(int frame) {
    // Events of frames that were never pushed are dropped rather than played late.
    while (next_ < events_.size() && events_[next_].frame < frame) ++next_;
    for (; next_ < events_.size() && events_[next_].frame == frame; ++next_) {
        const ScriptedEvent& e = events_[next_];
        if (e.isKey) {
            Input::PushKey(e.key);
        } else {
            Input::PushPointer(e.pointer);
        }
    }
}

}  // namespace peekaro
