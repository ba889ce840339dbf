/*
 * Converts between a millisecond count and calendar fields, and reads and writes them as text.
 * FromCivil and the field getters are inverse integer calculations, built on floor division so
 * that times before 1970 work too. FromCivil carries out-of-range fields over, so the parsers
 * check them with ValidFields first. Clock::Now asks the installed source, or the system clock if
 * there is none.
 */
#include "engine/core/Clock.h"

#include <fmt/format.h>

#include <cctype>
#include <ctime>
#include <mutex>

namespace peekaro {
namespace {

constexpr int64_t kMsPerDay = 86'400'000;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count towards the previous year, which puts the leap day at the very
    // end of a year.
    y -= m <= 2;
    // An era is 400 years. Taking off 399 first makes the truncating division round down: year -1
    // falls in era -1, as its year 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March, which is 0; 1 January is 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // Shifts the count so that 1970-01-01 is day 0: era 4 and day 135080 within it give 584388 +
    // 135080 = 719468.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

// Undoes DaysFromCivil. Day 0 becomes 719468, which is era 4, day 135080, year 369 of the era and
// day 306 of that year; month index 10 then maps to January and moves the year from 1969 to 1970.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing, since a plain division by 365 would reach the next
    // year too early.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {y + (m <= 2), m, d};
}

// Rounds down where C++ division rounds towards zero. One millisecond before 1970 is thus day -1
// with 86399999 ms left over, or 23:59:59.999 on 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}
int64_t FloorMod(int64_t a, int64_t b) {
    return a - FloorDiv(a, b) * b;
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// The month must be 1 to 12, as it indexes the table; ValidFields tests it before calling.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// A small cursor over the text being parsed; every read either consumes what it wants or fails.
struct Reader {
    std::string_view s;
    size_t i = 0;
    // Stops after maxDigits, so in "123/" a two-digit read leaves the 3 and the following
    // Char('/') fails. The cursor has moved even on failure, so callers give up rather than try
    // again.
    bool Number(int minDigits, int maxDigits, int& out) {
        int n = 0, v = 0;
        while (i < s.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(s[i]))) {
            v = v * 10 + (s[i] - '0');
            ++i;
            ++n;
        }
        out = v;
        return n >= minDigits;
    }
    bool Char(char c) {
        if (i < s.size() && s[i] == c) {
            ++i;
            return true;
        }
        return false;
    }
    bool Spaces() {
        size_t start = i;
        while (i < s.size() && s[i] == ' ') ++i;
        return i > start;
    }
    bool AtEnd() const { return i == s.size(); }
};

bool ValidFields(int y, int mo, int d, int h, int mi, int sec) {
    return y >= 1 && y <= 9999 && mo >= 1 && mo <= 12 && d >= 1 && d <= DaysInMonth(y, mo) &&
           h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && sec >= 0 && sec <= 59;
}

std::optional<DateTime> ParseUs(std::string_view text) {
    Reader r{text};
    int mo, d, y, h, mi, sec;
    if (!r.Number(1, 2, mo) || !r.Char('/') || !r.Number(1, 2, d) || !r.Char('/') ||
        !r.Number(4, 4, y) || !r.Spaces() || !r.Number(1, 2, h) || !r.Char(':') ||
        !r.Number(2, 2, mi) || !r.Char(':') || !r.Number(2, 2, sec) || !r.Spaces())
        return std::nullopt;
    std::string_view rest = text.substr(r.i);
    // Requiring exactly two characters also rejects anything after the AM or PM mark.
    if (rest.size() != 2 || (rest[1] != 'M' && rest[1] != 'm')) return std::nullopt;
    bool pm;
    if (rest[0] == 'A' || rest[0] == 'a')
        pm = false;
    else if (rest[0] == 'P' || rest[0] == 'p')
        pm = true;
    else
        return std::nullopt;
    // Checked before the conversion, because h % 12 would turn 0 or 13 into a valid hour.
    if (h < 1 || h > 12) return std::nullopt;
    // 12 AM becomes 0, 12 PM stays 12 and 5 PM becomes 17.
    int hour24 = (h % 12) + (pm ? 12 : 0);
    if (!ValidFields(y, mo, d, hour24, mi, sec)) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, hour24, mi, sec);
}

std::optional<DateTime> ParseIso(std::string_view text) {
    Reader r{text};
    int y, mo, d, h, mi, sec;
    if (!r.Number(4, 4, y) || !r.Char('-') || !r.Number(2, 2, mo) || !r.Char('-') ||
        !r.Number(2, 2, d) || !(r.Char(' ') || r.Char('T')) || !r.Number(2, 2, h) || !r.Char(':') ||
        !r.Number(2, 2, mi) || !r.Char(':') || !r.Number(2, 2, sec) || !r.AtEnd())
        return std::nullopt;
    if (!ValidFields(y, mo, d, h, mi, sec)) return std::nullopt;
    return DateTime::FromCivil(y, mo, d, h, mi, sec);
}

// Guards the pointer gClock, not the source's own state.
std::mutex gClockMutex;
std::shared_ptr<ClockSource> gClock;

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
    // Out-of-range months and days carry over, so arithmetic on fields stays well defined.
    int64_t m0 = static_cast<int64_t>(month) - 1;
    // Month 14 of 2025 becomes February 2026, and month 0 becomes December of the year before.
    int64_t y = year + FloorDiv(m0, 12);
    unsigned m = static_cast<unsigned>(FloorMod(m0, 12)) + 1;
    // Counting from the first of the month lets days run over: 31 April is 1 May, and day 0 is the
    // last day of the previous month.
    int64_t days = DaysFromCivil(y, m, 1) + (static_cast<int64_t>(day) - 1);
    int64_t ms = days * kMsPerDay + static_cast<int64_t>(hour) * 3'600'000 +
                 static_cast<int64_t>(minute) * 60'000 + static_cast<int64_t>(second) * 1000 +
                 millisecond;
    return DateTime(ms);
}

int DateTime::year() const {
    return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).year);
}
int DateTime::month() const {
    return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).month);
}
int DateTime::day() const {
    return static_cast<int>(CivilFromDays(FloorDiv(ms_, kMsPerDay)).day);
}
int DateTime::hour() const {
    return static_cast<int>(FloorMod(ms_, kMsPerDay) / 3'600'000);
}
int DateTime::minute() const {
    return static_cast<int>(FloorMod(ms_, 3'600'000) / 60'000);
}
int DateTime::second() const {
    return static_cast<int>(FloorMod(ms_, 60'000) / 1000);
}
int DateTime::millisecond() const {
    return static_cast<int>(FloorMod(ms_, 1000));
}
DateTime DateTime::Date() const {
    return DateTime(FloorDiv(ms_, kMsPerDay) * kMsPerDay);
}

// Parse can read the result back, but milliseconds are dropped. Hours 0 and 12 both show as 12.
std::string DateTime::ToString() const {
    Civil c = CivilFromDays(FloorDiv(ms_, kMsPerDay));
    int h = hour();
    int h12 = h % 12 == 0 ? 12 : h % 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", c.month, c.day, c.year, h12, minute(),
                       second(), h < 12 ? "AM" : "PM");
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // A dash after four characters marks the ISO form, whose year has exactly four digits.
    if (text.size() >= 5 && text[4] == '-') return ParseIso(text);
    return ParseUs(text);
}

DateTime SystemClock::Now() const {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    time_t secs = ts.tv_sec;
    tm local{};
    localtime_r(&secs, &local);
    // Local fields are stored as they are, so the count is local time rather than UTC and jumps
    // when the zone's offset changes. tm_year counts from 1900 and tm_mon from 0.
    return DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, local.tm_sec,
                               static_cast<int>(ts.tv_nsec / 1'000'000));
}

DateTime Clock::Now() {
    std::shared_ptr<ClockSource> source;
    {
        // The copy keeps the source alive if Use replaces it meanwhile, and calling it outside the
        // lock lets a source use Clock itself without deadlock.
        std::lock_guard lock(gClockMutex);
        source = gClock;
    }
    if (source) return source->Now();
    static const SystemClock system;
    return system.Now();
}

void Clock::Use(std::shared_ptr<ClockSource> source) {
    std::lock_guard lock(gClockMutex);
    gClock = std::move(source);
}

}  // namespace peekaro
