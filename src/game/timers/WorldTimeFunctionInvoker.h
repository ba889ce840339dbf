#pragma once
// Interval timers that keep counting while the application is closed: each entry stores the
// start of its current interval as a local date and reports every whole interval that passed.

#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace peekaro {

struct FunctionToGetInvoke {
    bool continueFromPreviousTime = true;
    std::string timeStorageKey = "boltTime";
    int32_t nSecondsToInvokeCompleteEvent = 60;
    IntPairEvent onIntervalComplete;  // (whole intervals elapsed, n)
    IntPairEvent onIntervalUpdate;    // (elapsed whole seconds, n), on every check
    DateTime dateTime;
    int32_t currentTimeInSeconds = 0;
};

class WorldTimeFunctionInvoker : public Component {
  public:
    const char* TypeName() const override { return "WorldTimeFunctionInvoker"; }

    int32_t checkEveryNSeconds = 1;
    std::vector<FunctionToGetInvoke> functionToGetInvokeList;

    void Start() override;

    // Leaves 10 seconds until the next completion of every "boltTime" entry.
    void SpeedupWorldTimefunction();
    // Restarts every "CoinsRefill" entry's interval now (in memory until it next completes).
    void ResetAgainFreeCoinsTime();

    // One check of one entry, without the frame wait; the loop calls it.
    void CheckEntry(FunctionToGetInvoke& entry);
    static void LoadEntry(FunctionToGetInvoke& entry);

  private:
    Routine CheckLoop();
};

// Reads a stored local date; an absent or unreadable value gives `now`, stored under the key
// (an unreadable one is logged first, with the text it held), and so does a date later than
// `now` (see below).
DateTime ReadStoredDateOrStoreNow(const std::string& key, DateTime now);

// A start later than now means the clock was set back (or ran ahead when it was stored): waiting
// for the clock to catch up would stop the timer for as long, so the start becomes now, is stored
// under the key and the change is logged. True when it did so.
bool RestartIfInTheFuture(const std::string& key, DateTime& start, DateTime now);

}  // namespace peekaro
