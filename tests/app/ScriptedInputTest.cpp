/*
 * Feeds touch and key scripts to the parser and checks the events, or the exact error text, that
 * come back. Each event line has a frame number, then a finger id with a phase and a position, or
 * the word key with a key name. Frames may repeat but not go back, and a finger must be down
 * before it moves, rests or lifts. One bad line rejects the whole script: no input object is
 * returned, and the error gives the file, the line and what was expected.
 */
#include "backends/headless/ScriptedInput.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TestSupport.h"

namespace peekaro {
namespace {

TEST(ScriptedInput, ParsesPointerAndKeyLines) {
    const char* text =
        "# a tap, a drag and a key\n"
        "\n"
        "0 0 began 100 200\n"
        "0 0 ended 100 200   # same frame\n"
        "3 1 began 10.5 -4\n"
        "4 1 moved 20 30\n"
        "5 1 stationary 20 30\n"
        "6 1 canceled 20 30\n"
        "  6\tkey escape\r\n"
        "7 key F11\n"
        "8 key back\n"
        "8 key space\n"
        "9 KEY Enter\n"
        "10 2 Began 1e2 0";  // no newline at the end
    std::string error;
    auto input = ScriptedInput::Parse(text, "touches.txt", error);
    ASSERT_TRUE(input) << error;
    const auto& e = input->events();
    // Six pointer events from the table below, five keys, and the last touch, which begins at
    // frame 10 and has no newline after it.
    ASSERT_EQ(e.size(), 12u);

    using K = PointerEvent::Kind;
    struct Expected {
        int frame, line, finger;
        K kind;
        TouchPhase phase;
        float x, y;
    };
    // The kind is coarser than the phase: Moved and Stationary both arrive as Move, so only the
    // phase tells a resting finger from a moving one.
    const Expected pointers[] = {
        {0, 3, 0, K::Down, TouchPhase::Began, 100, 200},
        {0, 4, 0, K::Up, TouchPhase::Ended, 100, 200},
        {3, 5, 1, K::Down, TouchPhase::Began, 10.5f, -4},
        {4, 6, 1, K::Move, TouchPhase::Moved, 20, 30},
        {5, 7, 1, K::Move, TouchPhase::Stationary, 20, 30},
        {6, 8, 1, K::Cancel, TouchPhase::Canceled, 20, 30},
    };
    for (size_t i = 0; i < std::size(pointers); ++i) {
        SCOPED_TRACE(i);
        const auto& x = pointers[i];
        EXPECT_FALSE(e[i].isKey);
        EXPECT_EQ(e[i].frame, x.frame);
        EXPECT_EQ(e[i].line, x.line);
        EXPECT_EQ(e[i].pointer.fingerId, x.finger);
        EXPECT_EQ(e[i].pointer.kind, x.kind);
        EXPECT_EQ(e[i].phase, x.phase);
        EXPECT_EQ(e[i].pointer.position, Vec2(x.x, x.y));
    }
    const std::pair<int, Key> keys[] = {
        {6, Key::Escape}, {7, Key::F11}, {8, Key::Back}, {8, Key::Space}, {9, Key::Enter}};
    for (size_t i = 0; i < std::size(keys); ++i) {
        // The keys come right after the six table entries, so key i is event 6 + i; the last one,
        // Enter, is event 10.
        const auto& k = e[std::size(pointers) + i];
        EXPECT_TRUE(k.isKey);
        EXPECT_EQ(k.frame, keys[i].first);
        EXPECT_EQ(k.key, keys[i].second);
    }
    // 1e2 is read as 100.
    EXPECT_EQ(e.back().pointer.position, Vec2(100, 0));
    EXPECT_EQ(input->lastFrame(), 10);
}

TEST(ScriptedInput, EmptyAndCommentOnlyFilesHaveNoEvents) {
    std::string error;
    for (const char* text : {"", "\n\n", "# nothing\n   # at all\n"}) {
        auto input = ScriptedInput::Parse(text, "f", error);
        ASSERT_TRUE(input) << error;
        EXPECT_TRUE(input->events().empty());
        // Frame 0 is a valid frame, so a script without events reports -1 instead.
        EXPECT_EQ(input->lastFrame(), -1);
    }
}

struct BadCase {
    const char* text;
    const char* error;
};

TEST(ScriptedInput, ErrorsNameTheFileTheLineAndWhatWasExpected) {
    const BadCase cases[] = {
        {"x 0 began 1 2", "in.txt:1: expected a frame number (a whole number from 0), got \"x\""},
        {"-1 0 began 1 2", "in.txt:1: expected a frame number (a whole number from 0), got \"-1\""},
        {"\n# c\n2",
         "in.txt:3: expected a finger id (a whole number from 0 to 999) or \"key\", "
         "got the end of the line"},
        {"0 left began 1 2",
         "in.txt:1: expected a finger id (a whole number from 0 to 999) or \"key\", got \"left\""},
        {"0 1000 began 1 2",
         "in.txt:1: expected a finger id (a whole number from 0 to 999) or \"key\", got \"1000\""},
        {"0 0 pressed 1 2",
         "in.txt:1: expected a phase (began, moved, stationary, ended or canceled), got "
         "\"pressed\""},
        {"0 0 began", "in.txt:1: expected the x position in pixels, got the end of the line"},
        {"0 0 began 1", "in.txt:1: expected the y position in pixels, got the end of the line"},
        {"0 0 began 1 y", "in.txt:1: expected the y position in pixels, got \"y\""},
        {"0 0 began inf 2", "in.txt:1: expected the x position in pixels, got \"inf\""},
        {"0 0 began 1 2 3",
         "in.txt:1: expected the end of the line after the y position, got \"3\""},
        {"0 key",
         "in.txt:1: expected a key name (escape, back, space, enter or f11), got the "
         "end of the line"},
        {"0 key tab",
         "in.txt:1: expected a key name (escape, back, space, enter or f11), got \"tab\""},
        {"0 key escape now",
         "in.txt:1: expected the end of the line after the key name, got \"now\""},
        {"5 0 began 1 2\n4 0 ended 1 2",
         "in.txt:2: expected a frame of at least 5 (lines go in frame order), got \"4\""},
        {"0 0 moved 1 2",
         "in.txt:1: expected began for finger 0, which is not down, got \"moved\""},
        {"0 0 began 1 2\n1 0 ended 1 2\n2 0 ended 1 2",
         "in.txt:3: expected began for finger 0, which is not down, got \"ended\""},
        {"0 3 began 1 2\n\n1 3 began 5 5",
         "in.txt:3: expected moved, stationary, ended or canceled for finger 3, which is down "
         "since line 1, got \"began\""},
        {"0 0 began 1 2\n1 0 stationary 1 3",
         "in.txt:2: expected finger 0's position 1 2 for stationary (it does not move), got 1 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto input = ScriptedInput::Parse(c.text, "in.txt", error);
        EXPECT_FALSE(input);
        EXPECT_EQ(error, c.error);
    }
}

TEST(ScriptedInput, LoadReadsTheFileAndReportsItsPath) {
    testing::TempDir dir;
    std::string path = (dir.path() / "touches.txt").string();
    {
        // The inner block ends the stream's life, so the text is written out before Load opens the
        // file.
        std::ofstream out(path);
        out << "0 0 began 5 5\n1 0 ended 5 5\nnot a line\n";
    }
    std::string error;
    EXPECT_FALSE(ScriptedInput::Load(path, error));
    EXPECT_EQ(error, path + ":3: expected a frame number (a whole number from 0), got \"not\"");

    std::string missing = (dir.path() / "missing.txt").string();
    EXPECT_FALSE(ScriptedInput::Load(missing, error));
    EXPECT_EQ(error, missing + ": cannot read the input file: No such file or directory");

    EXPECT_FALSE(ScriptedInput::Load(dir.str(), error));
    EXPECT_EQ(error, dir.str() + ": cannot read the input file: it is a directory");

    {
        // Opening the stream again truncates the file, so the bad third line is gone.
        std::ofstream out(path);
        out << "0 0 began 5 5\n1 0 ended 5 5\n";
    }
    auto input = ScriptedInput::Load(path, error);
    ASSERT_TRUE(input) << error;
    EXPECT_EQ(input->events().size(), 2u);
}

}  // namespace
}  // namespace peekaro
