/*
 * Keeps a list of interval timers going against the wall clock. The start of each interval is a
 * stored date, so elapsed time is the difference between two dates and needs no counting while the
 * application is closed. CheckLoop loads the entries first, then passes them one by one to
 * CheckEntry, which reports progress, reports completed intervals and moves the start. The two
 * date helpers repair missing, unreadable or future dates and are shared with WorldTimer.
 */
#include "game/timers/WorldTimeFunctionInvoker.h"

#include <cmath>
#include <limits>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"

namespace peekaro {
namespace {

// Clamps before the cast, because converting a double outside the int32_t range is undefined; 3e9
// seconds gives 2147483647.
int32_t TruncateToInt32(double seconds) {
    double t = std::trunc(seconds);
    if (t > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (t < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(t);
}

}  // namespace

bool RestartIfInTheFuture(const std::string& key, DateTime& start, DateTime now) {
    // A start equal to now is valid and simply gives zero elapsed seconds.
    if (start <= now) return false;
    log::Warning(
        "Stored date under \"{}\" ({}) is in the future, {} s after now ({}); the clock "
        "was set back, counting from now",
        key, start.ToString(), static_cast<int64_t>(start.SecondsSince(now)), now.ToString());
    start = now;
    Prefs::SetString(key, now.ToString());
    return true;
}

DateTime ReadStoredDateOrStoreNow(const std::string& key, DateTime now) {
    if (Prefs::HasKey(key)) {
        std::string text = Prefs::GetString(key, "");
        if (auto parsed = DateTime::Parse(text)) {
            // Corrects the parsed date in place, so the line below returns either the stored date
            // or `now`.
            RestartIfInTheFuture(key, *parsed, now);
            return *parsed;
        }
        log::Warning("Stored date under \"{}\" is unreadable (\"{}\"); counting from now", key,
                     text);
    }
    Prefs::SetString(key, now.ToString());
    return now;
}

void WorldTimeFunctionInvoker::LoadEntry(FunctionToGetInvoke& entry) {
    entry.dateTime = ReadStoredDateOrStoreNow(entry.timeStorageKey, Clock::Now());
}

void WorldTimeFunctionInvoker::Start() {
    StartRoutine(CheckLoop());
}

Routine WorldTimeFunctionInvoker::CheckLoop() {
    for (auto& entry : functionToGetInvokeList) LoadEntry(entry);
    for (;;) {
        // Uses an index and reads the size again each turn, since the list may change while the
        // routine is suspended and iterators would not survive that.
        for (size_t i = 0; i < functionToGetInvokeList.size(); ++i) {
            CheckEntry(functionToGetInvokeList[i]);
            co_await EndOfFrame();
        }
        co_await Seconds(static_cast<float>(checkEveryNSeconds));
    }
}

void WorldTimeFunctionInvoker::CheckEntry(FunctionToGetInvoke& entry) {
    const int32_t n = entry.nSecondsToInvokeCompleteEvent;
    DateTime now = Clock::Now();
    // Must come before the subtraction, so that elapsed time is not negative.
    RestartIfInTheFuture(entry.timeStorageKey, entry.dateTime, now);
    double elapsed = now.SecondsSince(entry.dateTime);
    entry.currentTimeInSeconds = TruncateToInt32(elapsed);
    // Raised before completion is tested, so listeners can see a value beyond the interval, such
    // as 65 of 60.
    entry.onIntervalUpdate.Invoke(entry.currentTimeInSeconds, n);
    if (n <= 0) {
        // An interval of zero or less would complete on every check and divide by zero.
        log::Error("Timer \"{}\" has an interval of {} s; it must be positive",
                   entry.timeStorageKey, n);
        return;
    }
    if (elapsed >= n) {
        // What the listeners store for these intervals and the new start reach the store
        // together: a process killed in between must neither lose the intervals nor count
        // them again at the next start.
        PrefsTransaction together;
        // Several missed intervals arrive as one call: 150 s with an interval of 60 reports 2. The
        // start then becomes now, so the other 30 s are not carried over, and a start set by a
        // listener is overwritten.
        entry.onIntervalComplete.Invoke(entry.currentTimeInSeconds / n, n);
        entry.dateTime = now;
        if (entry.continueFromPreviousTime)
            Prefs::SetString(entry.timeStorageKey, entry.dateTime.ToString());
    }
}

void WorldTimeFunctionInvoker::SpeedupWorldTimefunction() {
    DateTime now = Clock::Now();
    for (auto& entry : functionToGetInvokeList) {
        if (entry.timeStorageKey != "boltTime") continue;
        int64_t elapsed = TruncateToInt32(now.SecondsSince(entry.dateTime));
        // With an interval of 60 and 20 s elapsed, r is 30: the start moves 30 s back, making 50 s
        // elapsed. At 55 s elapsed r is -5 and the start moves 5 s forward, again leaving 10.
        int64_t r = static_cast<int64_t>(entry.nSecondsToInvokeCompleteEvent) - elapsed - 10;
        entry.dateTime = entry.dateTime.AddSeconds(-static_cast<double>(r));
    }
}

void WorldTimeFunctionInvoker::ResetAgainFreeCoinsTime() {
    DateTime now = Clock::Now();
    for (auto& entry : functionToGetInvokeList) {
        if (entry.timeStorageKey != "CoinsRefill") continue;
        entry.dateTime = now;
        // A placeholder for readers of the field until the next check computes the elapsed time
        // anew.
        entry.currentTimeInSeconds = 1;
    }
}

}  // namespace peekaro
