// Runs the built peekaro binary as a user or CI would, and checks its exit status and output.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ShowcaseScene.h"
#include "e2e/BinaryRunner.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Each test starts its own process through the PeekaroBinary fixture and judges it by what it
// leaves behind: exit status, captured text and files on disk. Run blocks until the process exits,
// then reads both streams back from files in the test's temporary directory. Those two files are
// truncated at every start, so cases looped inside one test don't mix their output, while a data
// directory reused by such a loop carries over. Status 0 stands for a run that finished or was
// asked to stop, 2 for a rejected option, scene or input file. The signal test calls Spawn and
// Wait separately because it has to act while the process is alive.
TEST_F(PeekaroBinary, HelpListsTheOptionsAndExitsZero) {
    RunResult r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with("Usage: peekaro")) << r.out;
    for (const char* option :
         {"--headless", "--frames N", "--data-dir DIR", "--scene NAME", "--log-level LEVEL",
          "--input FILE", "--screenshot FILE", "--autoplay LEVEL", "--offline", "--services FILE",
          "--test-tools", "--step SECONDS", "--size WxH", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

struct UsageErrorCase {
    // Without the program name, which Spawn puts in front. At least one entry is needed, since the
    // trace label reads args[0].
    std::vector<std::string> args;
    // Compared with the whole of stderr, final newline included, so an extra log line fails the
    // case too.
    std::string stderrText;
};

TEST_F(PeekaroBinary, UsageErrorsExitTwoWithOneLineAndAHint) {
    const std::vector<UsageErrorCase> cases = {
        {{"--frames", "ten"},
         "peekaro: --frames expects a positive integer, got \"ten\"\nTry 'peekaro --help'.\n"},
        {{"--headless", "--warp"}, "peekaro: unknown option \"--warp\"\nTry 'peekaro --help'.\n"},
        {{"--scene"}, "peekaro: --scene needs a value: --scene NAME\nTry 'peekaro --help'.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0]);
        RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err, c.stderrText);
        EXPECT_EQ(r.out, "");
    }
}

TEST_F(PeekaroBinary, HeadlessRunOfFramesCreatesTheStore) {
    // Not created here: the run has to make the directory as well as the store inside it.
    fs::path data = tmp.path() / "data";
    RunResult r = Run({"--headless", "--frames", "30", "--data-dir", data.string(), "--scene",
                       "Empty", "--log-level", "warning"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(data / "peekaro.db"));
}

// A player's run, as run.sh starts it, shows warnings and errors only; --log-level asks for more.
TEST_F(PeekaroBinary, APlayersRunLogsWarningsAndErrorsUnlessAskedForMore) {
    struct Case {
        std::vector<std::string> extra;
        bool info;
    };
    // The two asking cases also cover both spellings of an option, value as the next argument and
    // value after "=". Debug is the more verbose level, so info lines must show there too.
    for (const Case& c : {Case{{}, false}, Case{{"--log-level", "info"}, true},
                          Case{{"--log-level=debug"}, true}}) {
        // back() on an empty vector is undefined, so the case without extra arguments gets a fixed
        // label.
        SCOPED_TRACE(c.extra.empty() ? "default" : c.extra.back());
        std::vector<std::string> args = {"--headless", "--frames", "30", "--data-dir",
                                         (tmp.path() / "d").string()};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        RunResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        // Checked both ways: info lines must be absent by default and present when asked for. The
        // brackets match the level field, not the word "info" inside a message.
        EXPECT_EQ(r.err.find("] [info] ") != std::string::npos, c.info) << r.err;
    }
}

TEST_F(PeekaroBinary, UnknownSceneExitsTwoNamingTheScenes) {
    RunResult r = Run({"--headless", "--frames", "3", "--data-dir", (tmp.path() / "d").string(),
                       "--scene", "Atlantis"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("peekaro: unknown scene \"Atlantis\"; known scenes: "), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Empty"), std::string::npos) << r.err;
}

TEST_F(PeekaroBinary, BadInputFileExitsTwoNamingTheLine) {
    fs::path input = tmp.path() / "touches.txt";
    std::ofstream(input) << "# tap\n0 0 began 270 480\n1 0 ended 270 480\n\n3 0 moved x 1\n";
    RunResult r = Run({"--headless", "--frames", "10", "--data-dir", (tmp.path() / "d").string(),
                       "--scene", "Empty", "--input", input.string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err,
              "peekaro: " + input.string() + ":5: expected the x position in pixels, got \"x\"\n");
    // The input file is rejected before the data directory is made, so a failed start leaves
    // nothing there.
    EXPECT_FALSE(fs::exists(tmp.path() / "d"));
}

TEST_F(PeekaroBinary, GoodInputFileIsPlayed) {
    fs::path input = tmp.path() / "touches.txt";
    std::ofstream(input) << "0 0 began 270 480\n1 0 ended 270 480\n2 key escape\n";
    RunResult r = Run({"--headless", "--frames", "5", "--data-dir", (tmp.path() / "d").string(),
                       "--scene", "Empty", "--input", input.string(), "--log-level", "warning"});
    EXPECT_EQ(r.status, 0) << r.err;
}

// The showcase scene's button logs when pressed, so a scripted tap can be seen from outside:
// file -> scripted input -> Input -> interface event system -> button.
TEST_F(PeekaroBinary, ScriptedTapsPressTheButtonUnderThem) {
    // The interface is laid out in 1080 x 1920 reference units; the headless screen is half.
    const Vec2 button = ShowcaseLayout::kButton.center() * 0.5f;
    // The height is added unhalved, which puts the point well outside: a height of 200 units is
    // 100 pixels on screen, reaching 50 from the centre, while the miss lies 200 away.
    const Vec2 miss{button.x, button.y + ShowcaseLayout::kButton.height};
    struct Case {
        Vec2 at;
        bool pressed;
    };
    for (Case c : {Case{button, true}, Case{miss, false}}) {
        SCOPED_TRACE(c.pressed);
        fs::path input = tmp.path() / "tap.txt";
        std::ofstream(input) << fmt::format("2 0 began {} {}\n3 0 ended {} {}\n", c.at.x, c.at.y,
                                            c.at.x, c.at.y);
        RunResult r =
            Run({"--headless", "--frames", "8", "--data-dir", (tmp.path() / "d").string(),
                 "--scene", "Showcase", "--input", input.string(), "--log-level", "info"});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find("Showcase: play pressed") != std::string::npos, c.pressed) << r.err;
    }
}

TEST_F(PeekaroBinary, ScreenshotIsWrittenAsAPng) {
    fs::path shot = tmp.path() / "shots" / "frame.png";
    fs::create_directories(shot.parent_path());
    RunResult r = Run({"--headless", "--frames", "3", "--data-dir", (tmp.path() / "d").string(),
                       "--scene", "Empty", "--size", "120x200", "--screenshot", shot.string(),
                       "--log-level", "warning"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::string png = ReadAll(shot);
    // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width and height at 4 each make
    // 24. Stopping here keeps the indexed reads below in bounds.
    ASSERT_GE(png.size(), 24u);
    EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
    // The IHDR chunk holds the size, big-endian.
    auto be32 = [&](size_t at) {
        // Through unsigned char first, because plain char may be signed and a byte of 0x80 or more
        // would then smear ones over the higher bits. Bytes 00 00 00 78 give 120.
        return (static_cast<uint32_t>(static_cast<unsigned char>(png[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(png[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(png[at + 3]));
    };
    EXPECT_EQ(be32(16), 120u);
    EXPECT_EQ(be32(20), 200u);
}

TEST_F(PeekaroBinary, SigtermStopsARunCleanly) {
    fs::path data = tmp.path() / "d";
    // A tiny step makes the safety cap millions of frames, so only the signal ends this run.
    pid_t pid = Spawn({"--headless", "--step", "0.00001", "--data-dir", data.string(), "--scene",
                       "Empty", "--log-level", "info"});
    // Must stop the test here: kill with pid 0 would signal the test runner's own process group.
    ASSERT_NE(pid, 0);
    // The store exists once the stop handlers are in place and the loop is about to start.
    for (int i = 0; i < 1000 && !fs::exists(data / "peekaro.db"); ++i) usleep(10 * 1000);
    ASSERT_TRUE(fs::exists(data / "peekaro.db"));
    kill(pid, SIGTERM);
    RunResult r = Wait(pid);
    // A process ended by the signal itself would give -1, as Wait sets the status only on a normal
    // exit.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("stop requested; quitting"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace peekaro
