#pragma once
// The peekaro command line. Parsing is a pure function: it reads argv and reports, it neither
// prints nor exits, so main and the tests see the same result.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/log/Log.h"

namespace peekaro {

// Without --frames a headless run stops after this much game time at the latest, so a run
// that nothing ends cannot hang a test or CI job.
inline constexpr double kHeadlessSafetySeconds = 600.0;

struct Options {
    bool headless = false;
    std::optional<int> frames;  // stop after this many frames; unset: run until quit
    std::optional<std::string> dataDir;
    std::optional<std::string> scene;       // unset: the first scene of the build list
    LogLevel logLevel = LogLevel::Warning;  // a player sees warnings and errors only
    std::optional<std::string> inputFile;   // scripted input
    std::optional<std::string> screenshot;  // PNG written after the last frame
    std::optional<std::string> autoplay;    // level scene to collect automatically
    bool offline = false;
    std::optional<std::string> servicesFile;
    bool testTools = false;
    float step = 1.0f / 60.0f;  // fixed frame step of headless runs, seconds
    Vec2 screenSize{540, 960};  // headless output, pixels
};

struct ParseResult {
    Options options;
    std::string error;  // one line, without the program name; empty on success
    bool helpRequested = false;
    bool ok() const { return error.empty(); }
};

ParseResult ParseCommandLine(int argc, char** argv);

// `text` in double quotes for a one-line message, control characters shown as escapes.
std::string Quote(std::string_view text);

// The --help text, every option with its argument and meaning.
std::string UsageText();

}  // namespace peekaro
