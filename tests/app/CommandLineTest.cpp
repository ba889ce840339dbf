/*
 * Feeds argument lists to ParseCommandLine and checks the resulting options or the exact error
 * text. Parse turns a list of strings into the argc and argv that a program's main gets. Two
 * tables hold the bulk of the checks, one of accepted lines with a check on the options and one of
 * refused lines with the whole message. An option added to the parser belongs in these tables and
 * in the list of the usage test.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace peekaro {
namespace {

// `args` is taken by value because argv points into its strings: they must be writable and stay
// alive for the whole call. They are gone once this returns, so the result has to own the text it
// carries.
ParseResult Parse(std::vector<std::string> args) {
    // The program name goes in before any pointer is taken, as inserting moves the strings and
    // would leave earlier pointers stale.
    args.insert(args.begin(), "peekaro");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    // The closing null that C and C++ put after the last argument; argc does not count it.
    argv.push_back(nullptr);
    return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

TEST(CommandLine, NoArgumentsGiveTheDefaults) {
    ParseResult r = Parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_FALSE(r.helpRequested);
    EXPECT_FALSE(r.options.headless);
    // Frames, data folder and scene are optionals: false here means nothing was given, not that
    // the value is 0 or empty.
    EXPECT_FALSE(r.options.frames);
    EXPECT_FALSE(r.options.dataDir);
    EXPECT_FALSE(r.options.scene);
    EXPECT_EQ(r.options.logLevel, LogLevel::Warning);
    EXPECT_FLOAT_EQ(r.options.step, 1.0f / 60.0f);
    EXPECT_EQ(r.options.screenSize, Vec2(540, 960));
    EXPECT_FALSE(r.options.offline);
    EXPECT_FALSE(r.options.testTools);
}

struct GoodCase {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

TEST(CommandLine, AcceptsEveryOptionInBothForms) {
    // The rows cover both `--name value` and `--name=value`, and the edges of the ranges:
    // 2147483647 is the largest 32-bit frame count, and a step of exactly 1 is still allowed. A
    // step may be a fraction, 1/30 giving about 0.0333, and the size is split at a small or a
    // capital x.
    const std::vector<GoodCase> cases = {
        {{"--headless"}, [](const Options& o) { EXPECT_TRUE(o.headless); }},
        {{"--frames", "30"}, [](const Options& o) { EXPECT_EQ(o.frames, 30); }},
        {{"--frames=1"}, [](const Options& o) { EXPECT_EQ(o.frames, 1); }},
        {{"--frames", "2147483647"}, [](const Options& o) { EXPECT_EQ(o.frames, 2147483647); }},
        {{"--data-dir", "/tmp/p k"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "/tmp/p k"); }},
        {{"--data-dir=rel/dir"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "rel/dir"); }},
        {{"--scene", "MainMenu"}, [](const Options& o) { EXPECT_EQ(o.scene, "MainMenu"); }},
        {{"--scene=Normal1"}, [](const Options& o) { EXPECT_EQ(o.scene, "Normal1"); }},
        {{"--log-level", "debug"},
         [](const Options& o) { EXPECT_EQ(o.logLevel, LogLevel::Debug); }},
        {{"--log-level=warning"},
         [](const Options& o) { EXPECT_EQ(o.logLevel, LogLevel::Warning); }},
        {{"--log-level", "error"},
         [](const Options& o) { EXPECT_EQ(o.logLevel, LogLevel::Error); }},
        {{"--log-level=off"}, [](const Options& o) { EXPECT_EQ(o.logLevel, LogLevel::Off); }},
        {{"--input", "touches.txt"},
         [](const Options& o) { EXPECT_EQ(o.inputFile, "touches.txt"); }},
        {{"--screenshot=out.png"}, [](const Options& o) { EXPECT_EQ(o.screenshot, "out.png"); }},
        {{"--autoplay", "Normal3"}, [](const Options& o) { EXPECT_EQ(o.autoplay, "Normal3"); }},
        {{"--offline"}, [](const Options& o) { EXPECT_TRUE(o.offline); }},
        {{"--services", "s.json"}, [](const Options& o) { EXPECT_EQ(o.servicesFile, "s.json"); }},
        {{"--test-tools"}, [](const Options& o) { EXPECT_TRUE(o.testTools); }},
        {{"--step", "0.02"}, [](const Options& o) { EXPECT_FLOAT_EQ(o.step, 0.02f); }},
        {{"--step=1/30"}, [](const Options& o) { EXPECT_FLOAT_EQ(o.step, 1.0f / 30.0f); }},
        {{"--step", "1"}, [](const Options& o) { EXPECT_FLOAT_EQ(o.step, 1.0f); }},
        {{"--size", "1080x1920"},
         [](const Options& o) { EXPECT_EQ(o.screenSize, Vec2(1080, 1920)); }},
        {{"--size=320X480"}, [](const Options& o) { EXPECT_EQ(o.screenSize, Vec2(320, 480)); }},
        // A value may itself contain '='; only the first one splits.
        {{"--data-dir=a=b"}, [](const Options& o) { EXPECT_EQ(o.dataDir, "a=b"); }},
        // Repeated options: the last one wins.
        {{"--frames", "5", "--frames=9"}, [](const Options& o) { EXPECT_EQ(o.frames, 9); }},
        {{"--scene", "A", "--scene", "B"}, [](const Options& o) { EXPECT_EQ(o.scene, "B"); }},
        {{"--log-level=error", "--log-level", "debug"},
         [](const Options& o) { EXPECT_EQ(o.logLevel, LogLevel::Debug); }},
        {{"--headless", "--frames", "3", "--data-dir", "d", "--scene", "Empty"},
         [](const Options& o) {
             // Shows that an option with a value consumes just the next argument, leaving the rest
             // to be read as options.
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 3);
             EXPECT_EQ(o.dataDir, "d");
             EXPECT_EQ(o.scene, "Empty");
         }},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        ParseResult r = Parse(c.args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_FALSE(r.helpRequested);
        c.check(r.options);
    }
}

TEST(CommandLine, HelpIsReportedAlsoAmongOtherOptions) {
    for (auto args :
         std::vector<std::vector<std::string>>{{"--help"}, {"-h"}, {"--headless", "--help"}}) {
        // Help is not an error: the result is good and the flag alone tells the caller.
        ParseResult r = Parse(args);
        ASSERT_TRUE(r.ok()) << r.error;
        EXPECT_TRUE(r.helpRequested);
    }
}

struct BadCase {
    std::vector<std::string> args;
    std::string error;  // the whole message
};

TEST(CommandLine, RejectsBadInputWithOneClearLine) {
    // An argument such as `--headless` is not taken as a value, so `--frames --headless` lacks
    // one, while `--frames -3` has one and fails as a number. An empty value, as in `--frames=`,
    // also differs from a missing one. Option names must match in full: `--frame=3` is unknown,
    // and the message drops its value. In `0x960` the 0 is the width, below the least allowed 1,
    // not the start of a hexadecimal number.
    const std::vector<BadCase> cases = {
        {{"--frames", "ten"}, "--frames expects a positive integer, got \"ten\""},
        {{"--frames=0"}, "--frames expects a positive integer, got \"0\""},
        {{"--frames", "-3"}, "--frames expects a positive integer, got \"-3\""},
        {{"--frames", "+3"}, "--frames expects a positive integer, got \"+3\""},
        {{"--frames", "3.5"}, "--frames expects a positive integer, got \"3.5\""},
        {{"--frames", "99999999999"}, "--frames expects a positive integer, got \"99999999999\""},
        {{"--frames="}, "--frames expects a positive integer, got \"\""},
        {{"--frames"}, "--frames needs a value: --frames N"},
        {{"--frames", "--headless"}, "--frames needs a value: --frames N"},
        {{"--data-dir"}, "--data-dir needs a value: --data-dir DIR"},
        {{"--data-dir="}, "--data-dir expects a directory, got an empty value"},
        {{"--scene", ""}, "--scene expects a scene name, got an empty value"},
        {{"--log-level", "loud"},
         "--log-level expects one of debug, info, warning, error, off, got \"loud\""},
        {{"--log-level"}, "--log-level needs a value: --log-level LEVEL"},
        {{"--input="}, "--input expects a file, got an empty value"},
        {{"--screenshot"}, "--screenshot needs a value: --screenshot FILE"},
        {{"--autoplay"}, "--autoplay needs a value: --autoplay LEVEL"},
        {{"--services="}, "--services expects a file, got an empty value"},
        {{"--step", "0"},
         "--step expects seconds above 0 and at most 1 (e.g. 0.02 or 1/30), got \"0\""},
        {{"--step=2"},
         "--step expects seconds above 0 and at most 1 (e.g. 0.02 or 1/30), got \"2\""},
        {{"--step", "1/0"},
         "--step expects seconds above 0 and at most 1 (e.g. 0.02 or 1/30), got \"1/0\""},
        {{"--step", "nan"},
         "--step expects seconds above 0 and at most 1 (e.g. 0.02 or 1/30), got \"nan\""},
        {{"--size", "540"},
         "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384 (e.g. 540x960), got \"540\""},
        {{"--size=0x960"},
         "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384 (e.g. 540x960), got \"0x960\""},
        {{"--size", "540x96000"},
         "--size expects WIDTHxHEIGHT in pixels, each 1 to 16384 (e.g. 540x960), got "
         "\"540x96000\""},
        {{"--headless=yes"}, "--headless takes no value, got \"yes\""},
        {{"--help=1"}, "--help takes no value, got \"1\""},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
        {{"--frame=3"}, "unknown option \"--frame\""},
        {{"-x"}, "unexpected argument \"-x\""},
        {{"Normal1"}, "unexpected argument \"Normal1\""},
        // Control characters are escaped so the message stays one line.
        {{"--frames", "1\n0"}, "--frames expects a positive integer, got \"1\\n0\""},
        {{"--bad\x01"}, "unknown option \"--bad\\x01\""},
        // The first problem is the one reported.
        {{"--frames", "ten", "--bogus"}, "--frames expects a positive integer, got \"ten\""},
    };
    for (const auto& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        SCOPED_TRACE(joined);
        ParseResult r = Parse(c.args);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.error, c.error);
        // Holds also for the argument with a line break in it, which the message shows as a
        // backslash and an n.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

TEST(CommandLine, UsageListsEveryOption) {
    std::string usage = UsageText();
    // Options are looked for together with their placeholders, so renaming N or DIR in the usage
    // text fails here too.
    for (const char* option :
         {"--help", "--headless", "--frames N", "--data-dir DIR", "--scene NAME",
          "--log-level LEVEL", "--input FILE", "--screenshot FILE", "--autoplay LEVEL", "--offline",
          "--services FILE", "--test-tools", "--step SECONDS", "--size WxH"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Wrapped for a terminal.
    size_t start = 0;
    // Walks the text line by line, `start` at the first character of a line and `end` at its line
    // break. For two lines of two letters each, `end` is 2 and then 5, both lengths are 2, and
    // `start` finishes at 6, the size of the text.
    for (size_t end; (end = usage.find('\n', start)) != std::string::npos; start = end + 1)
        EXPECT_LE(end - start, 100u) << usage.substr(start, end - start);
    // True only when the text ends with a line break; a last line without one would have skipped
    // the length check above.
    EXPECT_EQ(start, usage.size());
}

}  // namespace
}  // namespace peekaro
