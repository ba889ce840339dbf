/*
 * Checks calendar dates and the replaceable clock that supplies them. Text is written in one US
 * form with a 12-hour clock but read in that form or in an ISO-like one, and whatever is accepted
 * must survive being written and read again. Arithmetic is checked across year ends and before
 * 1970. A last test feeds randomly damaged text to the parser, while the clock test swaps the
 * global clock and must put the system one back.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"

namespace peekaro {
namespace {

// Hour 0 is written as 12 AM, 12 as 12 PM and 13 as 1 PM. Month, day and hour have no padding, the
// year is filled to four digits, and milliseconds are dropped.
TEST(DateTime, ToStringUsesTheUsGeneralForm) {
    struct Case {
        DateTime t;
        const char* text;
    } cases[] = {
        {DateTime::FromCivil(2026, 12, 23, 5, 23, 5), "12/23/2026 5:23:05 AM"},
        {DateTime::FromCivil(2026, 1, 2, 0, 0, 0), "1/2/2026 12:00:00 AM"},
        {DateTime::FromCivil(2026, 1, 2, 0, 59, 59), "1/2/2026 12:59:59 AM"},
        {DateTime::FromCivil(2026, 1, 2, 12, 0, 0), "1/2/2026 12:00:00 PM"},
        {DateTime::FromCivil(2026, 1, 2, 13, 7, 9), "1/2/2026 1:07:09 PM"},
        {DateTime::FromCivil(2024, 2, 29, 23, 59, 59, 999), "2/29/2024 11:59:59 PM"},
        {DateTime::FromCivil(1969, 12, 31, 23, 0, 0), "12/31/1969 11:00:00 PM"},
        {DateTime::FromCivil(800, 3, 1, 9, 0, 0), "3/1/0800 9:00:00 AM"},
    };
    for (auto& c : cases) EXPECT_EQ(c.t.ToString(), c.text);
}

// The US form allows leading zeros, lower-case am or pm and surrounding spaces. The ISO form takes
// a space or a T between date and time.
TEST(DateTime, ParseReadsBothFormsAndRoundTrips) {
    struct Case {
        const char* text;
        DateTime expected;
    } cases[] = {
        {"12/23/2026 5:23:05 AM", DateTime::FromCivil(2026, 12, 23, 5, 23, 5)},
        {"1/2/2026 12:00:00 AM", DateTime::FromCivil(2026, 1, 2, 0, 0, 0)},
        {"1/2/2026 12:30:00 PM", DateTime::FromCivil(2026, 1, 2, 12, 30, 0)},
        {"01/02/2026 11:59:59 pm", DateTime::FromCivil(2026, 1, 2, 23, 59, 59)},
        {"2/29/2024 1:00:00 PM", DateTime::FromCivil(2024, 2, 29, 13, 0, 0)},
        {"  3/4/2025 6:07:08 AM ", DateTime::FromCivil(2025, 3, 4, 6, 7, 8)},
        {"2026-12-23 05:23:05", DateTime::FromCivil(2026, 12, 23, 5, 23, 5)},
        {"2026-12-23T17:00:00", DateTime::FromCivil(2026, 12, 23, 17, 0, 0)},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
        // Text read in the ISO form is written back in the US form, so this also crosses from one
        // to the other.
        EXPECT_EQ(DateTime::Parse(parsed->ToString()), c.expected);
    }
    // Every hour of a day survives the 12-hour form.
    for (int h = 0; h < 24; ++h) {
        // The risky hours are 0 and 12, which both print as 12 and differ only in AM or PM.
        DateTime t = DateTime::FromCivil(2026, 6, 30, h, 15, 45);
        EXPECT_EQ(DateTime::Parse(t.ToString()), t) << t.ToString();
    }
}

// The cases cover missing or extra parts, fields out of range and days the month lacks, such as
// February 29 in 2025 or 2026. Hours run from 1 to 12 in the US form but 0 to 23 in the ISO form,
// and the year needs four digits and may not be 0.
TEST(DateTime, ParseRejectsAnythingElse) {
    const char* bad[] = {
        "",
        "garbage",
        "12/23/2026",
        "12/23/2026 5:23 AM",
        "12/23/2026 5:23:05",
        "12/23/2026 5:23:05 AM extra",
        "12/23/2026 5:23:05 AMX",
        "13/1/2026 1:00:00 AM",
        "0/1/2026 1:00:00 AM",
        "2/30/2026 1:00:00 AM",
        "2/29/2025 1:00:00 AM",
        "1/32/2026 1:00:00 AM",
        "1/1/2026 0:00:00 AM",
        "1/1/2026 13:00:00 PM",
        "1/1/2026 1:60:00 AM",
        "1/1/2026 1:00:60 AM",
        "1/1/26 1:00:00 AM",
        "1/1/0000 1:00:00 AM",
        "-1/1/2026 1:00:00 AM",
        "2026-13-01 00:00:00",
        "2026-02-29 00:00:00",
        "2026-01-01 24:00:00",
        "2026-01-01 00:00:00Z",
        "2026-1-01 00:00:00",
        "2026-01-01",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTime, FieldsArithmeticAndDate) {
    DateTime t = DateTime::FromCivil(2026, 12, 31, 23, 59, 30, 250);
    EXPECT_EQ(t.year(), 2026);
    EXPECT_EQ(t.month(), 12);
    EXPECT_EQ(t.day(), 31);
    EXPECT_EQ(t.hour(), 23);
    EXPECT_EQ(t.minute(), 59);
    EXPECT_EQ(t.second(), 30);
    EXPECT_EQ(t.millisecond(), 250);
    // 23:59:30.250 plus 30 s crosses the minute, hour, day, month and year together. The text
    // hides milliseconds, so the 250 is checked separately.
    DateTime next = t.AddSeconds(30);
    EXPECT_EQ(next.ToString(), "1/1/2027 12:00:00 AM");
    EXPECT_EQ(next.millisecond(), 250);
    EXPECT_EQ(t.Date(), DateTime::FromCivil(2026, 12, 31));
    EXPECT_DOUBLE_EQ(next.SecondsSince(t), 30.0);
    EXPECT_DOUBLE_EQ(t.SecondsSince(next), -30.0);
    // No February 29 lies between the two dates, so 365 days is exactly one calendar year.
    EXPECT_EQ(t.AddDays(-365).ToString(), "12/31/2025 11:59:30 PM");
    // Moments before 1970 count as negative from the epoch. Noon here is -12 hours, and Date must
    // round down to -24 hours; rounding toward zero would land on January 1, 1970.
    DateTime before1970 = DateTime::FromCivil(1969, 12, 31, 12);
    EXPECT_EQ(before1970.Date(), DateTime::FromCivil(1969, 12, 31));
    EXPECT_EQ(before1970.hour(), 12);
    EXPECT_EQ(DateTime::FromUnixMillis(0), DateTime::FromCivil(1970, 1, 1));
    EXPECT_LT(t, next);
}

TEST(Clock, ManualClockMovesBothWaysAndNullGoesBackToTheSystemClock) {
    // The test keeps its own shared pointer so it can move the clock after handing it over.
    auto manual = std::make_shared<ManualClock>(DateTime::FromCivil(2026, 5, 1, 8));
    Clock::Use(manual);
    EXPECT_EQ(Clock::Now(), DateTime::FromCivil(2026, 5, 1, 8));
    manual->Advance(3600);
    EXPECT_EQ(Clock::Now().hour(), 9);
    // From 9:00 on May 1, two days back is 9:00 on April 29, across a month boundary.
    manual->Advance(-2 * 86400.0);
    EXPECT_EQ(Clock::Now(), DateTime::FromCivil(2026, 4, 29, 9));
    manual->Set(DateTime::FromCivil(2000, 1, 1));
    EXPECT_EQ(Clock::Now().year(), 2000);
    // Later tests in the same process would otherwise read the manual time.
    Clock::Use(nullptr);
    DateTime system = Clock::Now();
    time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(system.year(), local.tm_year + 1900);
    EXPECT_EQ(system.month(), local.tm_mon + 1);
    // The two clocks are read one after the other and the C one has whole seconds only, so up to 2
    // s of difference is allowed. Comparing against local fields shows that Now gives local time,
    // not UTC.
    EXPECT_NEAR(system.SecondsSince(DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1,
                                                        local.tm_mday, local.tm_hour, local.tm_min,
                                                        local.tm_sec)),
                0.0, 2.0);
}

}  // namespace
}  // namespace peekaro

namespace peekaro {
namespace {

// Stored dates come back from disk and may be damaged: any text either parses to a date that
// writes and reads back the same, or is refused, never a crash.
TEST(DateTime, DamagedTextIsRefusedOrReadsBackTheSame) {
    const std::string seeds[] = {"12/23/2026 5:23:05 AM", "2026-12-23 05:23:05",
                                 "1/1/2000 12:00:00 PM"};
    // These are mostly characters that valid dates use, so many edits stay close to the accepted
    // forms and test the parser's edges.
    const std::string alphabet = "0123456789/:- APMapmT\t.x";
    // A fixed start value repeats the same texts on every run, so a failure can be reproduced.
    uint32_t state = 12345;
    auto next = [&] {
        state = state * 1664525u + 1013904223u;
        // The low bits of this kind of generator repeat after short cycles, and the callers take
        // small remainders, so the lowest eight are dropped.
        return state >> 8;
    };
    int accepted = 0, refused = 0;
    for (int i = 0; i < 20000; ++i) {
        std::string s = seeds[next() % 3];
        int edits = 1 + static_cast<int>(next() % 3);
        for (int k = 0; k < edits; ++k) {
            // Avoids a remainder by zero once edits have emptied the string. Position 0 is still
            // valid for an insert.
            size_t at = s.empty() ? 0 : next() % s.size();
            switch (next() % 3) {
                case 0:
                    if (!s.empty()) s[at] = alphabet[next() % alphabet.size()];
                    break;
                case 1:
                    s.insert(s.begin() + at, alphabet[next() % alphabet.size()]);
                    break;
                default:
                    if (!s.empty()) s.erase(s.begin() + at);
            }
        }
        auto parsed = DateTime::Parse(s);
        if (!parsed) {
            ++refused;
            continue;
        }
        ++accepted;
        // The accepted forms have whole seconds only, so ToString loses nothing here. Comparing
        // optionals also fails if the second parse is refused.
        EXPECT_EQ(DateTime::Parse(parsed->ToString()), parsed) << s;
        EXPECT_GE(parsed->year(), 1);
        EXPECT_LE(parsed->year(), 9999);
    }
    // If either count stayed at 0, the loop would have exercised only one side of the parser.
    EXPECT_GT(accepted, 0);
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace peekaro
