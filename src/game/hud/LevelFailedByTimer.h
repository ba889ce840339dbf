#pragma once
// The countdown of a timed level (FindObjectsLimitedTime): shown in the top bar, counted down
// once per second while the game is not paused, and when it runs out, a failure panel that
// continues with a fresh minute after a rewarded video or gives up to the main menu. Giving up,
// and the component being disabled (leaving the level), reset the level's stored progress, so
// a timed level always starts from the beginning; so does the next visit after a run that was
// killed mid-level, which never disabled anything.
//
// In a level file, started by the level once it is ready:
//   {"id": "limit", "components": [{"type": "LevelFailedByTimer", "totalTimeInSeconds": 120}]}
//   ... "levelReadyEvents": [[{"target": "limit", "component": "LevelFailedByTimer",
//                               "call": "Initialize"}]]
// Views left empty are the gameplay screen's (LimitViews), whose two panel buttons it then
// answers itself.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelLimit.h"

namespace peekaro {

class PeekaroUIManager;

class LevelFailedByTimer : public Component {
  public:
    const char* TypeName() const override { return "LevelFailedByTimer"; }

    Ref<SceneObject> timerParentObj;
    Ref<SceneObject> timerObj;
    Ref<ui::Text> timeLimitTxt;
    int32_t totalTimeInSeconds = 120;
    Ref<SceneObject> outOfTimeLevelFailedPanel;
    RoutineHandle TimerRoutine;
    bool isInitialize = false;

    // The seconds given after a rewarded video, whatever the level's budget.
    static constexpr int32_t kContinueSeconds = 60;

    void Initialize();
    void OnPauseButtonClick();
    void BackToGameplay();
    void RewardedAdBtnClicked();
    void RewardedVideoAdCompleted();
    void LeveFailedByTimerBackBtn();
    void ResetCurrentLevelData();
    Routine Timer(int32_t totalTime);
    void UpdateTime(int32_t currentTimeInSeconds);
    Routine LeveFailedByTimerBackBtnRoutine();

    // "mm:ss" for whole seconds: 125 is 02:05, 600 is 10:00, 6000 is 100:00.
    static std::string TimeText(int32_t seconds);
    // The seconds the display last showed.
    int32_t secondsShown() const { return secondsShown_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    // The countdown is over because the level is done: completed, or every object found with
    // the last picture still on its way to the list.
    static bool LevelDone();
    void AdoptScreenViews();
    void Unsubscribe();

    LimitedLevel level_;
    Ref<PeekaroUIManager> ui_;
    Ref<ui::Button> continueBtn_, backBtn_;
    int32_t secondsShown_ = 0;
    // Each countdown gets a number, so that an older one never clears a newer one's handle.
    uint64_t timerSerial_ = 0;
    ListenerId pauseListener_ = 0, resumeListener_ = 0;
    ListenerId continueListener_ = 0, backListener_ = 0;
};

}  // namespace peekaro
