/*
 * Checks that a Capture receives log lines whatever the console level is, and that level names are
 * parsed. The level is global, so a test that changes it must put it back.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"

namespace peekaro {

TEST(Log, CaptureSeesEveryLevelInOrderEvenBelowConsoleLevel) {
    log::SetLevel(LogLevel::Error);
    log::Capture capture;
    log::Info("first {}", 1);
    log::Warning("second");
    log::Error("third");
    // Reset ahead of the assertions, since a failing ASSERT would return and leave the level at
    // Error.
    log::SetLevel(LogLevel::Info);
    auto lines = capture.Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "first 1");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "second"));
    // Level and text must match on the same line; "second" was logged, but as a warning.
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "second"));
}

TEST(Log, ParseLevelNames) {
    struct Case {
        const char* text;
        bool ok;
        LogLevel level;
    } cases[] = {{"debug", true, LogLevel::Debug},   {"info", true, LogLevel::Info},
                 {"warning", true, LogLevel::Warning}, {"warn", true, LogLevel::Warning},
                 {"error", true, LogLevel::Error},   {"off", true, LogLevel::Off},
                 {"loud", false, LogLevel::Info},    {"", false, LogLevel::Info}};
    for (const auto& c : cases) {
        LogLevel l = LogLevel::Info;
        EXPECT_EQ(log::ParseLevel(c.text, l), c.ok) << c.text;
        // The output level is compared only after a successful parse, so its value on failure is
        // left open.
        if (c.ok) {
            EXPECT_EQ(l, c.level) << c.text;
        }
    }
}

}  // namespace peekaro
