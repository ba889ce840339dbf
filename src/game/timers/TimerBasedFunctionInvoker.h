#pragma once
// Decides during play when an interstitial is due: it counts play time in one-second steps and
// the objects found since the last advertisement, and when the interval has passed or enough
// objects are found (both, for the very first advertisement of the player's life) and an
// interstitial can be shown, it shows a notice of how many objects remain before the next area
// or level unlocks, raises funcToCallAfterNSeconds (bound to the screen's interstitial) and
// starts counting again.

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace peekaro {

// What the timer reads of the live level. The timers build below the play subsystem, so the
// gameplay scene hands the timer a view of its PeekaroLevel.
struct TimedAdLevelView {
    std::function<int32_t()> totalItemsCollectedInSection;
    std::function<void()> resetItemsCollectedInSection;
    std::function<int()> itemsLeftToUnlockNewArea;
    std::function<bool()> inLastSearchArea;
};

class TimerBasedFunctionInvoker : public Component {
  public:
    const char* TypeName() const override { return "TimerBasedFunctionInvoker"; }

    GameEvent funcToCallAfterNSeconds;
    int32_t timeIntervalInSeconds = 60;
    Ref<SceneObject> panelPopUpWithTimerObj;
    Ref<ui::Text> contentText;
    bool isTesting = false;
    int32_t timeIntervalInSecondsTestValue = 10;
    int32_t currentTime = 0;
    int32_t intervalsInSeconds = 0;
    int32_t itemsNeeded = 7;
    bool firstTimeAdBool = false;

    // The live level, if there is one; read two seconds into the scene.
    std::function<std::optional<TimedAdLevelView>()> findLevel;

    // Whether an interstitial can be shown now (logged when not).
    bool CheckIfShowInterstitialAd();
    // Shows the notice pop-up with the numbers of the live level.
    void ShowNotice();

    void Start() override;

  private:
    Routine StartAfterDelay();
    Routine TimerLoop();
    std::optional<TimedAdLevelView> level_;
};

}  // namespace peekaro
