// peekaro-levels: writes, checks and draws the shipped level scenes.
//
//   peekaro-levels generate [--seed N] [--out DIR] [LEVEL...]
//                                        write the shipped levels (or those named) to
//                                        content/levels (or DIR); the same seed, the same file
//   peekaro-levels validate [FILE...]    check levels (default: every file in content/levels);
//                                        exit 1 when a problem is found
//   peekaro-levels preview LEVEL -o FILE.png [--area K [--zoom Z]] [--overlay]
//                                        draw a level (a file, or a name in content/levels)
//   peekaro-levels capture LEVEL -o RECORD.json
//   peekaro-levels rebuild LEVEL RECORD.json -o OUT.json [--templates TEMPLATES.json]
//                                        a level's prop layout to a record and back
#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "LevelCapture.h"
#include "LevelCatalog.h"
#include "LevelCheck.h"
#include "LevelPreview.h"
#include "LevelWriter.h"
#include "Register.h"
#include "engine/log/Log.h"
#include "engine/serialize/TextFile.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: peekaro-levels generate [--seed N] [--out DIR] [LEVEL...]\n"
    "       peekaro-levels validate [FILE...]\n"
    "       peekaro-levels preview LEVEL -o FILE.png [--area K [--zoom Z]] [--overlay]\n"
    "       peekaro-levels capture LEVEL -o RECORD.json\n"
    "       peekaro-levels rebuild LEVEL RECORD.json -o OUT.json [--templates TEMPLATES.json]\n";

// Declared here because Generate uses it above its definition.
int UsageError(const std::string& what);

// `text` as a number of type T when all of it is one; empty otherwise (and for inf or nan).
template <class T>
std::optional<T> WholeNumber(const std::string& text) {
    // from_chars skips no leading spaces and takes no plus sign. It stops at the first character
    // that does not fit: for "12x" it reads 12, but end points at the x, so the text is refused.
    // Empty text and values out of range, such as 4294967296 for uint32_t, come back as an error
    // in ec.
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // from_chars reads "inf" and "nan" as valid floating point values, so they have to be refused
    // separately. The constexpr test leaves this out for integer types.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

// generate [--seed N] [--out DIR] [LEVEL...]: every shipped level, or the ones named, written to
// content/levels (or DIR). A seed replaces the levels' own seeds, to try other layouts.
int Generate(const std::vector<std::string>& args) {
    // The source directory is fixed when the tool is built, so the default target does not depend
    // on the working directory.
    fs::path dir = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";
    std::optional<uint32_t> seed;
    std::vector<std::string> names;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--seed" || a == "--out") {
            if (i + 1 >= args.size()) return UsageError(a + " needs a value");
            // The next argument is taken as the value whatever it looks like: "--out --seed" sets
            // the directory to "--seed". Advancing i here keeps the loop from reading the value
            // again as a level name.
            const std::string& value = args[++i];
            if (a == "--out") {
                dir = value;
                continue;
            }
            seed = WholeNumber<uint32_t>(value);
            if (!seed)
                return UsageError("--seed needs a number from 0 to 4294967295, got " + value);
        } else if (a.starts_with("-")) {
            return UsageError("unknown option " + a);
        } else {
            names.push_back(a);
        }
    }
    // All names are looked up before anything is created on disk, so one misspelt name stops the
    // run with no level written.
    std::vector<peekaro::levels::LevelPlan> plans;
    if (names.empty()) {
        plans = peekaro::levels::ShippedLevels();
    } else {
        for (const auto& name : names) {
            auto plan = peekaro::levels::ShippedLevel(name);
            if (!plan) {
                std::cerr << "peekaro-levels: no shipped level is named " << name << '\n';
                return 1;
            }
            plans.push_back(*plan);
        }
    }
    std::error_code ec;
    // A directory that already exists is not an error here; ec is set only when the path cannot be
    // made.
    fs::create_directories(dir, ec);
    if (ec) {
        std::cerr << "peekaro-levels: cannot create " << dir.string() << ": " << ec.message()
                  << '\n';
        return 1;
    }
    for (auto& plan : plans) {
        // One seed goes to every selected plan, replacing the seed each came with.
        if (seed) plan.seed = *seed;
        std::string text;
        try {
            // The whole text is built before the file is touched, so a plan that throws leaves its
            // old file as it was. Levels written earlier in this loop stay written.
            text = peekaro::levels::FormatLevel(peekaro::levels::WriteLevel(plan));
        } catch (const std::exception& e) {
            std::cerr << "peekaro-levels: " << plan.name << ": " << e.what() << '\n';
            return 1;
        }
        const fs::path path = dir / (plan.name + ".json");
        std::string error;
        if (!peekaro::serialize::WriteTextFile(path.string(), text, error)) {
            std::cerr << "peekaro-levels: " << error << '\n';
            return 1;
        }
        std::cout << "wrote " << path.string() << '\n';
    }
    return 0;
}

// Returns 0 when no problem is found, 1 when there are some and 2 when the default directory
// cannot be listed. The list is taken by value because an empty one is filled in here.
int Validate(std::vector<std::string> files) {
    if (files.empty()) {
        const fs::path dir = fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels";
        std::error_code ec;
        // If the directory cannot be opened, ec is set and the iterator equals the end, so the
        // loop body is skipped and the test below reports the failure.
        for (const auto& e : fs::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") files.push_back(e.path().string());
        if (ec) {
            std::cerr << "peekaro-levels: cannot list " << dir.string() << ": " << ec.message()
                      << '\n';
            return 2;
        }
        // Directory iteration has no set order; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
    }
    size_t problems = 0;
    for (const auto& file : files) {
        for (const auto& p : peekaro::levels::ValidateFile(file)) {
            std::cout << p.Format() << '\n';
            ++problems;
        }
    }
    std::cout << files.size() << " level file(s) checked, " << problems << " problem(s)\n";
    // The count itself is not returned: where an exit status keeps only its low eight bits, 256
    // problems would read as 0, a success.
    return problems ? 1 : 0;
}

// Returns the exit code 2, so that a caller can report and leave in one return statement.
int UsageError(const std::string& what) {
    std::cerr << "peekaro-levels: " << what << '\n' << kUsage;
    return 2;
}

int Preview(const std::vector<std::string>& args) {
    peekaro::levels::PreviewOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--zoom") {
            if (i + 1 >= args.size()) return UsageError("--zoom needs a value");
            const std::string& value = args[++i];
            const auto zoom = WholeNumber<float>(value);
            // Zero and negative heights are refused, so a zoom that was given is above 0, which
            // the check after the loop relies on.
            if (!zoom || !(*zoom > 0))
                return UsageError("--zoom needs a half height in world units, got " + value);
            options.zoom = *zoom;
            continue;
        }
        if (a == "-o" || a == "--area") {
            if (i + 1 >= args.size()) return UsageError(a + " needs a value");
            const std::string& value = args[++i];
            if (a == "-o") {
                options.output = value;
                continue;
            }
            const auto k = WholeNumber<int>(value);
            // Area numbers start at 0. Negative ones are refused because a negative area stands
            // for "no area chosen" in the check after the loop.
            if (!k || *k < 0) return UsageError("--area needs an area number, got " + value);
            options.area = *k;
        } else if (a == "--overlay") {
            options.overlay = true;
        } else if (a.starts_with("-")) {
            return UsageError("unknown option " + a);
        } else if (options.levelFile.empty()) {
            options.levelFile = a;
        } else {
            return UsageError("one level at a time, got " + options.levelFile + " and " + a);
        }
    }
    if (options.levelFile.empty()) return UsageError("preview needs a level");
    if (options.output.empty()) return UsageError("preview needs -o FILE.png");
    // Checked after the loop, so --zoom may come before --area on the command line.
    if (options.zoom > 0 && options.area < 0) return UsageError("--zoom needs --area");
    // A bare name is a shipped level.
    std::error_code ec;
    // An existing path wins over a shipped name. Otherwise "meadow" becomes
    // content/levels/meadow.json under the source directory, while "meadow.json" has an extension
    // and is left as typed.
    if (!fs::exists(options.levelFile, ec) && fs::path(options.levelFile).extension().empty())
        options.levelFile =
            (fs::path(PEEKARO_SOURCE_DIR) / "content" / "levels" / (options.levelFile + ".json"))
                .string();
    std::string error;
    peekaro::Vec2 size;
    if (!peekaro::levels::RenderPreview(options, error, &size)) {
        std::cerr << "peekaro-levels: " << error << '\n';
        return 1;
    }
    std::cout << "wrote " << options.output << " (" << size.x << "x" << size.y << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The engine's own notes (no save store, ...) are not level problems.
    peekaro::log::SetLevel(peekaro::LogLevel::Error);
    // Done before a command is chosen, and after the log level is set, so notes logged during
    // registration are held to that level too.
    peekaro::RegisterToolsLevels();
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    if (args[0] == "generate") return Generate({args.begin() + 1, args.end()});
    if (args[0] == "validate") {
        // validate has no options, and Validate would take "-x" for a file name, so anything with
        // a leading dash is turned away first.
        for (size_t i = 1; i < args.size(); ++i)
            if (args[i].starts_with("-")) {
                std::cerr << "peekaro-levels: unknown option " << args[i] << '\n' << kUsage;
                return 2;
            }
        return Validate({args.begin() + 1, args.end()});
    }
    if (args[0] == "preview") return Preview({args.begin() + 1, args.end()});
    if (args[0] == "capture")
        return peekaro::levels::CaptureCommand({args.begin() + 1, args.end()});
    if (args[0] == "rebuild")
        return peekaro::levels::RebuildCommand({args.begin() + 1, args.end()});
    std::cerr << kUsage;
    return 2;
}
