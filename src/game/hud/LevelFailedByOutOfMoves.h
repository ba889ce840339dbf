#pragma once
// The tap budget of a limited-moves level (FindObjectsLimitedMoves): every tap that hits
// something of the level (an object, a coin or a wrong thing) uses a move; a tap on empty
// scenery does not. Out of moves, a failure panel continues with 10 more moves after a rewarded
// video or gives up to the main menu. Giving up, and the component being disabled (leaving the
// level), reset the level's stored progress, so the level always starts from the beginning; so
// does the next visit after a run that was killed mid-level, which never disabled anything.
//
// In a level file, started by the level once it is ready:
//   {"id": "limit", "components": [{"type": "LevelFailedByOutOfMoves", "totalMoves": 60}]}
//   ... "levelReadyEvents": [[{"target": "limit", "component": "LevelFailedByOutOfMoves",
//                               "call": "Initialize"}]]
// Views left empty are the gameplay screen's (LimitViews), whose two panel buttons it then
// answers itself.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/hud/LevelLimit.h"

namespace peekaro {

class ObjectsDetectorManager;
class PeekaroUIManager;

class LevelFailedByOutOfMoves : public Component {
  public:
    const char* TypeName() const override { return "LevelFailedByOutOfMoves"; }

    Ref<SceneObject> movesParentObj;
    Ref<SceneObject> movesObj;
    Ref<ui::Text> movesTxt;
    int32_t totalMoves = 60;
    // Can fall below 0; shown as at least 0.
    int32_t movesLeft = 60;
    Ref<SceneObject> outOfMovesLevelFailedPanel;
    bool isInitialize = false;

    // The moves given after a rewarded video.
    static constexpr int32_t kContinueMoves = 10;

    void Initialize();
    void OnPauseButtonClick();
    void BackToGameplay();
    void MoveUsed();
    void UpdateMoves(int32_t currentMoves);
    void RewardedAdBtnClicked();
    void RewardedVideoAdCompleted();
    void LeveFailedByOutOfMovesBackBtn();
    void ResetCurrentLevelData();
    Routine LeveFailedByOutOfmovesBackBtnRoutine();

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    static bool EverythingFound();
    // The tap that used the last move is judged in the same frame; the level fails once that
    // judgement is in, unless the tap found the last object.
    Routine OutOfMovesOnceJudged();
    void OutOfMoves();
    void AdoptScreenViews();

    LimitedLevel level_;
    bool judging_ = false;
    Ref<PeekaroUIManager> ui_;
    Ref<ObjectsDetectorManager> detector_;
    Ref<ui::Button> continueBtn_, backBtn_;
    ListenerId pauseListener_ = 0, resumeListener_ = 0, tapListener_ = 0;
    ListenerId continueListener_ = 0, backListener_ = 0;
};

}  // namespace peekaro
