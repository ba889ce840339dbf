/*
 * Turns the command line into Options, or into one error message at the first argument that is
 * wrong. A single table describes the options: ParseCommandLine looks each argument up there and
 * calls the entry's function to check and store the value, and UsageText prints the same entries.
 * A new option therefore needs one table entry and a field in Options. The small parsers accept a
 * value only if the whole text fits.
 */
#include "app/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <span>
#include <string_view>

namespace peekaro {
namespace {

// Returns an error message, or an empty string when the value was taken.
using Apply = std::function<std::string(Options&, std::string_view value)>;

// `argument` decides which function is called: `set` when it is empty, `apply` otherwise. The
// other one stays empty and must not be called, since an empty std::function throws.
struct OptionDef {
    std::string_view name;
    std::string_view argument;  // empty for a flag
    std::string help;
    Apply apply;                        // for options with an argument
    std::function<void(Options&)> set;  // for flags
};

}  // namespace

// Keeps a message on one line whatever the user typed: a newline becomes \n and the byte 0x1b
// becomes \x1b. Quotes and backslashes are copied as they are.
std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\t') {
            // The cast below matters where char is signed: bytes from 0x80 up would be negative
            // and count as control characters. With it, UTF-8 text stays readable.
            out += "\\t";
        } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            out += c;
        }
    }
    return out + "\"";
}

namespace {

std::string Got(std::string_view option, std::string_view expected, std::string_view value) {
    return fmt::format("{} expects {}, got {}", option, expected, Quote(value));
}

std::optional<int> ParsePositiveInt(std::string_view text, int max = INT_MAX) {
    // from_chars would accept a leading minus, so the first character has to be a digit. It skips
    // no spaces and takes no plus sign either.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping early means trailing text, so 12px is refused. A number too large for int sets
    // `ec`.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < 1 || value > max) return std::nullopt;
    return value;
}

std::optional<double> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan", which are no use as a number here.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "0.02" or a fraction such as "1/30".
std::optional<float> ParseStep(std::string_view text) {
    double seconds = 0;
    // 1/30 gives 0.0333. 1/0 is refused by the test on the divisor, and 1/2/3 because its second
    // part, 2/3, is not a number.
    if (auto slash = text.find('/'); slash != std::string_view::npos) {
        auto num = ParseNumber(text.substr(0, slash));
        auto den = ParseNumber(text.substr(slash + 1));
        if (!num || !den || *den <= 0) return std::nullopt;
        seconds = *num / *den;
    } else {
        auto value = ParseNumber(text);
        if (!value) return std::nullopt;
        seconds = *value;
    }
    // Zero and negative steps end here. So does a quotient too large for a double, which becomes
    // infinity and is above 1.
    if (!(seconds > 0) || seconds > 1) return std::nullopt;
    return static_cast<float>(seconds);
}

// Used by ParseSize and by the error text of --size, so the message names the limit that is really
// applied.
constexpr int kMaxScreenSide = 16384;

// Splits at the first x: 540x960 gives 540 and 960, while in 540x960x2 the rest, 960x2, is not a
// whole number and is refused. A missing side is empty and fails as well.
std::optional<Vec2> ParseSize(std::string_view text) {
    auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParsePositiveInt(text.substr(0, x), kMaxScreenSide);
    auto h = ParsePositiveInt(text.substr(x + 1), kMaxScreenSide);
    if (!w || !h) return std::nullopt;
    return Vec2(static_cast<float>(*w), static_cast<float>(*h));
}

// Options whose value is a name or a path: anything but empty.
Apply Text(std::string_view option, std::string_view what,
           std::optional<std::string> Options::*field) {
    // Captures by value, as the function outlives this call. `option` and `what` are views, so
    // their text must live as long as the table; the string literals passed below do.
    return [=](Options& o, std::string_view v) -> std::string {
        if (v.empty()) return fmt::format("{} expects {}, got an empty value", option, what);
        o.*field = std::string(v);
        return {};
    };
}

// Built on the first call and kept until the program ends, so the pointers FindOption returns stay
// valid. The order here is the order of the help text.
const std::vector<OptionDef>& OptionTable() {
    static const std::vector<OptionDef> table = {
        {"--help", "", "print this help and exit", {}, [](Options&) {}},
        {"--headless",
         "",
         "run without a window or audio device, with a fixed frame step",
         {},
         [](Options& o) { o.headless = true; }},
        {"--frames",
         "N",
         fmt::format("stop after N frames (a positive integer); without it a headless run "
                     "stops when the game quits, or at the latest after {} s of game time",
                     kHeadlessSafetySeconds),
         [](Options& o, std::string_view v) -> std::string {
             auto n = ParsePositiveInt(v);
             if (!n) return Got("--frames", "a positive integer", v);
             o.frames = *n;
             return {};
         },
         {}},
        {"--step",
         "SECONDS",
         "headless frame step in seconds, above 0 and at most 1, e.g. 0.02 or 1/30 "
         "(default 1/60)",
         [](Options& o, std::string_view v) -> std::string {
             auto s = ParseStep(v);
             if (!s) return Got("--step", "seconds above 0 and at most 1 (e.g. 0.02 or 1/30)", v);
             o.step = *s;
             return {};
         },
         {}},
        {"--size",
         "WxH",
         "screen size in pixels: the headless output, or the window's first size "
         "(default 540x960)",
         [](Options& o, std::string_view v) -> std::string {
             auto s = ParseSize(v);
             if (!s)
                 return Got("--size",
                            fmt::format("WIDTHxHEIGHT in pixels, each 1 to {} (e.g. 540x960)",
                                        kMaxScreenSide),
                            v);
             o.screenSize = *s;
             return {};
         },
         {}},
        {"--data-dir",
         "DIR",
         "keep the stored game in DIR (default $XDG_DATA_HOME/peekaro, else "
         "~/.local/share/peekaro)",
         Text("--data-dir", "a directory", &Options::dataDir),
         {}},
        {"--scene",
         "NAME",
         "start in the scene NAME (default: the first scene of the build list); a level "
         "scene such as Normal1 starts in the gameplay scene with that level chosen in the "
         "stored game, as the level list would",
         Text("--scene", "a scene name", &Options::scene),
         {}},
        {"--log-level",
         "LEVEL",
         "log lines from LEVEL up: debug, info, warning, error or off (default warning)",
         [](Options& o, std::string_view v) -> std::string {
             LogLevel level{};
             // `o` is changed only after the text was recognised, so a bad level leaves the
             // default in place.
             if (!log::ParseLevel(v, level))
                 return Got("--log-level", "one of debug, info, warning, error, off", v);
             o.logLevel = level;
             return {};
         },
         {}},
        {"--input",
         "FILE",
         "play the scripted input in FILE: lines '<frame> <finger> <phase> <x> <y>' or "
         "'<frame> key <name>'",
         Text("--input", "a file", &Options::inputFile),
         {}},
        {"--screenshot",
         "FILE",
         "write the last frame as a PNG to FILE",
         Text("--screenshot", "a file", &Options::screenshot),
         {}},
        {"--autoplay",
         "LEVEL",
         "collect the level scene LEVEL automatically (e.g. Normal1)",
         Text("--autoplay", "a level name", &Options::autoplay),
         {}},
        {"--offline",
         "",
         "behave as if there were no network connection",
         {},
         [](Options& o) { o.offline = true; }},
        {"--services",
         "FILE",
         "configure the service stand-ins from FILE instead of "
         "services.json in the data directory",
         Text("--services", "a file", &Options::servicesFile),
         {}},
        {"--test-tools",
         "",
         "enable the in-game test tools",
         {},
         [](Options& o) { o.testTools = true; }},
    };
    return table;
}

const OptionDef* FindOption(std::string_view name) {
    for (const auto& def : OptionTable())
        if (def.name == name) return &def;
    return nullptr;
}

}  // namespace

// An option given twice keeps its last value. After an error the options read so far stay in the
// result, so `error` has to be looked at first.
ParseResult ParseCommandLine(int argc, char** argv) {
    ParseResult result;
    // An argc of zero or less gives an empty span. The loop starts at 1 to skip the program name.
    std::span<char*> args(argv, argc > 0 ? static_cast<size_t>(argc) : 0);
    for (size_t i = 1; i < args.size(); ++i) {
        std::string_view arg = args[i] ? args[i] : "";
        if (arg == "-h") arg = "--help";
        if (!arg.starts_with("--")) {
            result.error = fmt::format("unexpected argument {}", Quote(arg));
            return result;
        }
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first equals sign splits: --input=a=b.txt has the value a=b.txt. --frames= has
        // an empty value, not a missing one, and is refused by the option's own check.
        if (auto eq = arg.find('='); eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        const OptionDef* def = FindOption(name);
        if (!def) {
            result.error = fmt::format("unknown option {}", Quote(name));
            return result;
        }
        if (def->argument.empty()) {
            if (inlineValue) {
                result.error = fmt::format("{} takes no value, got {}", name, Quote(*inlineValue));
                return result;
            }
            // The table's function for --help does nothing; the request is recorded here. Parsing
            // goes on, so a wrong argument after --help is still an error.
            if (name == "--help") result.helpRequested = true;
            def->set(result.options);
            continue;
        }
        std::string_view value;
        if (inlineValue) {
            value = *inlineValue;
        } else {
            // An option where the value should be means the value was forgotten.
            if (i + 1 >= args.size() || std::string_view(args[i + 1]).starts_with("--")) {
                // Values that begin with two dashes can still be given as --option=VALUE, since
                // that form does not come through here.
                result.error = fmt::format("{} needs a value: {} {}", name, name, def->argument);
                return result;
            }
            // Moves past the value, so the loop does not take it for the next argument.
            value = args[++i];
        }
        // An empty message means the value was accepted and stored.
        if (auto error = def->apply(result.options, value); !error.empty()) {
            result.error = std::move(error);
            return result;
        }
    }
    return result;
}

namespace {

// Appends `help` after the option column, wrapped to the usage text's width.
void AppendWrapped(std::string& text, std::string_view help) {
    // The indent equals the option column of UsageText: two spaces, 20 characters and one space
    // make 23. Change both together, or wrapped lines will not line up.
    constexpr size_t kIndent = 23, kWidth = 96;
    size_t column = kIndent;
    while (!help.empty()) {
        size_t space = help.find(' ');
        std::string_view word = help.substr(0, space);
        help = space == std::string_view::npos ? std::string_view() : help.substr(space + 1);
        // The 1 is the space before the word. At column 90 a word of 5 ends at 96 and stays, one
        // of 6 would reach 97 and wraps. The first word of a line is never wrapped, so one longer
        // than the line is written whole.
        if (column > kIndent && column + 1 + word.size() > kWidth) {
            text += '\n';
            text.append(kIndent, ' ');
            column = kIndent;
        }
        if (column > kIndent) {
            text += ' ';
            ++column;
        }
        // Words are copied uncut and `column` counts bytes, so the width is exact for plain ASCII
        // help text.
        text += word;
        column += word.size();
    }
    text += '\n';
}

}  // namespace

std::string UsageText() {
    std::string text =
        "Usage: peekaro [OPTION]...\n"
        "Peekaro, a hidden-object game: pan and zoom over a scene and tap the objects the item\n"
        "list asks for. Without --headless it opens a window.\n"
        "\n"
        "Options (values also as --option=VALUE):\n";
    for (const auto& def : OptionTable()) {
        // A flag shows its name alone; the others add the argument's placeholder, as in --frames
        // N.
        std::string left = def.argument.empty() ? fmt::format("{}", def.name)
                                                : fmt::format("{} {}", def.name, def.argument);
        // The width pads but does not cut: a left part over 20 characters would push its first
        // help line to the right.
        text += fmt::format("  {:<20} ", left);
        AppendWrapped(text, def.help);
    }
    text +=
        "\n"
        "Exit status: 0 on success, 1 when the run fails, 2 on a bad command line, an unknown\n"
        "scene or a bad input file.\n";
    return text;
}

}  // namespace peekaro
