/*
 * Checks which web addresses Device accepts, what it records or starts for them, and what it logs.
 * The fixture puts Device into Record mode, so an accepted address ends up in recordedOpens(),
 * where its url and argument list can be compared. Refused addresses must leave that list empty
 * and produce a warning instead. One test switches to Spawn mode and places a script named
 * xdg-open first on PATH to see the arguments a started program receives. Mode and recorded list
 * are static state of Device, so every test depends on the fixture to reset them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/TestSupport.h"

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

class OpenUrlTest : public ::testing::Test {
  protected:
    OpenUrlTest() {
        Device::SetUrlOpenMode(UrlOpenMode::Record);
        Device::ClearRecordedOpens();
    }
    // Clears the list and goes back to Spawn, so that the mode a test ran in does not carry over
    // to tests outside this fixture.
    ~OpenUrlTest() override {
        Device::ClearRecordedOpens();
        Device::SetUrlOpenMode(UrlOpenMode::Spawn);
    }
};

TEST_F(OpenUrlTest, WebAddressesArePassedAsOneArgumentUnchanged) {
    const char* accepted[] = {
        "http://example.com",
        "https://example.com/games/peekaro?id=42&ref=menu#top",
        "HTTPS://Example.COM/",
        "https://user@host.example:8443/path",
        // Shell syntax means nothing here: no shell ever sees the argument.
        "https://example.com/$(touch%20/tmp/x)",
        "https://example.com/a;b&c=d'e",
        "https://example.com/--help",
    };
    for (const char* url : accepted) {
        SCOPED_TRACE(url);
        // An empty string from CheckUrl means accepted; any other result is the reason for
        // refusal.
        EXPECT_EQ(Device::CheckUrl(url), "");
        EXPECT_TRUE(Device::OpenURL(url));
        ASSERT_FALSE(Device::recordedOpens().empty());
        const Device::OpenRequest& r = Device::recordedOpens().back();
        EXPECT_EQ(r.url, url);
        // Two elements exactly: the address is neither split nor quoted, even where it holds $(, ;
        // or a quote mark.
        EXPECT_EQ(r.argv, (std::vector<std::string>{"xdg-open", url}));
    }
    EXPECT_EQ(Device::recordedOpens().size(), std::size(accepted));
}

TEST_F(OpenUrlTest, EverythingElseIsRefusedWithALogLine) {
    struct Case {
        // A std::string rather than a char pointer, because one case holds a NUL: 20 characters of
        // address, the NUL and an x make the explicit length of 22.
        std::string url;
        // Only a fragment of the expected reason, looked up with find, so the full wording may
        // change around it.
        const char* why;
    } refused[] = {
        {"file:///etc/passwd", "only http and https"},
        {"javascript:alert(1)", "only http and https"},
        {"ftp://example.com/", "only http and https"},
        {"mailto:someone@example.com", "only http and https"},
        {"-https://example.com", "only http and https"},
        {"example.com", "only http and https"},
        {"", "empty"},
        {"http:/example.com", "no \"//\""},
        {"https://", "no host"},
        {"https:///etc/passwd", "no host"},
        {"https://user@/x", "no host"},
        {"https://example.com/ ; rm -rf ~", "percent-encoded"},
        {"https://example.com/`id`", "percent-encoded"},
        {"https://example.com/|cat", "percent-encoded"},
        {"https://example.com/\"x\"", "percent-encoded"},
        {"https://example.com/<script>", "percent-encoded"},
        {"https://example.com/\n--evil", "control character"},
        {std::string("https://example.com/\0x", 22), "control character"},
        {"https://example.com/\x7f", "control character"},
        {"https://example.com/caf\xc3\xa9", "percent-encoded"},
        {"https://example.com/" + std::string(2100, 'a'), "longer than 2048"},
    };
    log::Capture capture;
    for (const Case& c : refused) {
        // Cut to 60 characters, since the longest case has 20 + 2100 = 2120.
        SCOPED_TRACE(c.url.substr(0, 60));
        EXPECT_NE(Device::CheckUrl(c.url).find(c.why), std::string::npos)
            << Device::CheckUrl(c.url);
        EXPECT_FALSE(Device::OpenURL(c.url));
        EXPECT_FALSE(Application::OpenURL(c.url));
    }
    EXPECT_TRUE(Device::recordedOpens().empty());
    EXPECT_TRUE(
        capture.Contains(LogLevel::Warning, "Device.OpenURL refused \"file:///etc/passwd\""));
    // A refused address cannot forge log lines.
    EXPECT_TRUE(capture.Contains("https://example.com/\\x0A--evil"));
    // The newline inside one of the addresses must appear as the four characters \x0A, keeping
    // each captured entry on one line.
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos);
}

TEST_F(OpenUrlTest, TheLogNamesTheHostButNotTheQuery) {
    log::Capture capture;
    ASSERT_TRUE(Device::OpenURL("https://example.com/path?token=secret123"));
    EXPECT_TRUE(capture.Contains("https://example.com"));
    EXPECT_FALSE(capture.Contains("secret123"));
}

TEST_F(OpenUrlTest, SpawnStartsXdgOpenWithTheAddressAsItsOnlyArgument) {
    // A stand-in xdg-open first on PATH writes its arguments, one per line.
    testing::TempDir dir;
    const std::filesystem::path out = dir.path() / "args.txt";
    const std::filesystem::path witness = dir.path() / "pwned";
    {
        // The enclosing block closes the stream, so the script is fully written and no longer open
        // for writing when it is started.
        std::ofstream script(dir.path() / "xdg-open");
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string()
               << "'; done\n";
    }
    // The owner needs the execute permission, which a newly written file lacks.
    std::filesystem::permissions(dir.path() / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (dir.str() + ":" + savedPath).c_str(), 1);

    Device::SetUrlOpenMode(UrlOpenMode::Spawn);
    const std::string url = "https://example.com/$(touch%20" + witness.string() + ")&x=1;y";
    const bool opened = Device::OpenURL(url);
    // Restored before the assertion, because a failing ASSERT leaves the test at once and would
    // keep the changed PATH for later tests.
    setenv("PATH", savedPath.c_str(), 1);
    ASSERT_TRUE(opened);

    std::string line, all;
    // The script runs in its own process, so its output is polled for up to 200 * 10 ms = 2
    // seconds.
    for (int i = 0; i < 200 && all.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(out);
        while (std::getline(in, line)) all += line + "|";
    }
    // Each argument is followed by a bar, so a second argument would show up as an extra piece.
    EXPECT_EQ(all, url + "|");
    EXPECT_FALSE(std::filesystem::exists(witness));
    EXPECT_TRUE(Device::recordedOpens().empty());
}

}  // namespace
}  // namespace peekaro
