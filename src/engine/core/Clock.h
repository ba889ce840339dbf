#pragma once
// Wall clock in local time. Game code reads Clock::Now(); tests install a ManualClock that they
// set and move, also backwards.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace peekaro {

// A local civil date and time with millisecond resolution, without a time zone.
class DateTime {
  public:
    DateTime() = default;
    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                              int second = 0, int millisecond = 0);
    static DateTime FromUnixMillis(int64_t ms) { return DateTime(ms); }

    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    DateTime Date() const;  // midnight of the same day

    int64_t unixMillis() const { return ms_; }
    DateTime AddSeconds(double s) const { return DateTime(ms_ + static_cast<int64_t>(s * 1000.0)); }
    DateTime AddDays(double d) const { return AddSeconds(d * 86400.0); }
    // Seconds from `earlier` to this (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const { return (ms_ - earlier.ms_) / 1000.0; }

    // The general date-and-time form of the en-US culture: "12/23/2026 5:23:05 AM".
    std::string ToString() const;
    // Parses that form (and ISO "2026-12-23 05:23:05"); empty on anything else.
    static std::optional<DateTime> Parse(std::string_view text);

    auto operator<=>(const DateTime&) const = default;

  private:
    explicit DateTime(int64_t ms) : ms_(ms) {}
    int64_t ms_ = 0;  // milliseconds since 1970-01-01 00:00:00 local
};

class ClockSource {
  public:
    virtual ~ClockSource() = default;
    virtual DateTime Now() const = 0;
};

class SystemClock : public ClockSource {
  public:
    DateTime Now() const override;  // local time of the machine
};

class ManualClock : public ClockSource {
  public:
    explicit ManualClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 12)) : now_(start) {}
    DateTime Now() const override { return now_; }
    void Set(DateTime t) { now_ = t; }
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

  private:
    DateTime now_;
};

class Clock {
  public:
    static DateTime Now();
    static void Use(std::shared_ptr<ClockSource> source);  // nullptr goes back to the system clock
};

}  // namespace peekaro
