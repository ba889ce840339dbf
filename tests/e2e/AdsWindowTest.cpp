// Ads in a real window under Xvfb, driven by real X input: the window loses its focus and gets
// it back, an app-open ad appears in it, and a click on its close control closes it.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "e2e/BinaryRunner.h"

namespace peekaro {
namespace {

// Output of a shell command (the X tools), trailing newline removed.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[256];
        while (fgets(buf, sizeof buf, p)) out += buf;
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    return out;
}

class AdsWindow : public PeekaroBinary {
  protected:
    void SetUp() override {
        if (Capture("command -v Xvfb").empty() || Capture("command -v xdotool").empty())
            GTEST_SKIP() << "Xvfb and xdotool are needed";
        // A display of its own; -displayfd tells which one the server took.
        const fs::path fdFile = tmp.path() / "display";
        const std::string cmd = fmt::format(
            "Xvfb -displayfd 3 -screen 0 720x1280x24 -nolisten tcp 3>{} >/dev/null 2>&1 & echo $!",
            fdFile.string());
        xvfb_ = std::stoi(Capture(cmd));
        ASSERT_TRUE(WaitFor([&] { return !ReadAll(fdFile).empty(); }, 10)) << "Xvfb did not start";
        display_ = ":" + Capture("cat " + fdFile.string());
        setenv("DISPLAY", display_.c_str(), 1);
    }
    void TearDown() override {
        if (game_ > 0) {
            kill(game_, SIGKILL);
            Wait(game_);
        }
        if (xvfb_ > 0) {
            kill(xvfb_, SIGTERM);
            waitpid(xvfb_, nullptr, 0);
        }
        unsetenv("DISPLAY");
    }
    // Polls until `done` holds or `seconds` have passed.
    static bool WaitFor(const std::function<bool()>& done, double seconds) {
        const auto until = std::chrono::steady_clock::now() +
                           std::chrono::milliseconds(static_cast<int>(seconds * 1000));
        while (std::chrono::steady_clock::now() < until) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return done();
    }
    bool LogHas(const std::string& line, size_t from = 0) {
        return ReadAll(errPath).find(line, from) != std::string::npos;
    }
    std::string X(const std::string& args) { return Capture("xdotool " + args + " 2>/dev/null"); }

    pid_t xvfb_ = 0;
    pid_t game_ = 0;
    std::string display_;
};

TEST_F(AdsWindow, FocusLostAndRegainedShowsAnAppOpenAdThatAClickCloses) {
    game_ = Spawn(
        {"--log-level", "info", "--data-dir", (tmp.path() / "data").string(), "--size", "540x960"});
    ASSERT_GT(game_, 0);
    // The last format of the start-up sequence is being loaded.
    ASSERT_TRUE(WaitFor([&] { return LogHas("LoadMaxVideo"); }, 60)) << ReadAll(errPath);
    std::string window;
    ASSERT_TRUE(WaitFor([&] { return !(window = X("search --name Peekaro")).empty(); }, 20));
    window = window.substr(0, window.find('\n'));
    const std::string root = Capture("xwininfo -root | awk '/Window id/{print $4}'");
    ASSERT_FALSE(root.empty());

    // Away to another window and back, as a player switching apps, until the game answers the
    // return with an app-open ad (its start routine listens from 2.6 s after start).
    size_t from = 0;
    bool shown = false;
    for (int attempt = 0; attempt < 10 && !shown; ++attempt) {
        from = ReadAll(errPath).size();
        X("windowfocus --sync " + root);
        ASSERT_TRUE(WaitFor([&] { return LogHas("application state: background", from); }, 5))
            << ReadAll(errPath).substr(from);
        X("windowfocus --sync " + window);
        ASSERT_TRUE(WaitFor([&] { return LogHas("application state: foreground", from); }, 5));
        shown = WaitFor([&] { return LogHas("ad shown: App open", from); }, 2);
    }
    ASSERT_TRUE(shown) << ReadAll(errPath).substr(from);
    // The close control appears after a second; clicks where the creative draws it close it.
    ASSERT_TRUE(WaitFor(
        [&] {
            X(fmt::format("mousemove --window {} 485 60 click 1", window));
            return LogHas("ad closed: App open", from);
        },
        8));
    const size_t closed = ReadAll(errPath).find("ad closed: App open", from);
    EXPECT_TRUE(WaitFor([&] { return LogHas("MaxBannerShowing", closed); }, 5));
}

}  // namespace
}  // namespace peekaro
