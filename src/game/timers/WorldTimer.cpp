/*
 * Runs one day-counting routine while the component is enabled. The routine reloads the stored
 * date each time it starts, so days that passed while it was disabled are still found.
 */
#include "game/timers/WorldTimer.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/storage/Prefs.h"
#include "game/timers/WorldTimeFunctionInvoker.h"

namespace peekaro {

Ref<WorldTimer> WorldTimer::Instance;

void WorldTimer::Awake() {
    if (!Instance) Instance = this;
}

void WorldTimer::OnEnable() {
    if (!routine_.IsRunning()) routine_ = StartRoutine(CountDays());
}

void WorldTimer::OnDisable() {
    routine_.Reset();
}

Routine WorldTimer::CountDays() {
    co_await Seconds(0.1f);
    DateTime last = ReadStoredDateOrStoreNow("LastTime", Clock::Now());
    for (;;) {
        DateTime now = Clock::Now();
        RestartIfInTheFuture("LastTime", last, now);
        // Whole days of 86400 s: 180000 s gives 2, and the rest is dropped because the start
        // becomes now.
        double days = std::trunc(now.SecondsSince(last) / 86400.0);
        if (days > 0) {
            last = now;
            // Stored before the listeners run, so a restart does not report the same days again.
            Prefs::SetString("LastTime", last.ToString());
            onMinimumSingleDayComplete.Invoke(days > INT32_MAX ? INT32_MAX
                                                               : static_cast<int32_t>(days));
        }
        co_await Seconds(1.0f);
    }
}

}  // namespace peekaro
