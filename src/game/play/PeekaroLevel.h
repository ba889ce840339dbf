#pragma once
// The level of a level scene: its search areas, findable objects and kind table. It sets itself
// up when its scene has loaded, unlocks the next area once three quarters of the current one is
// found, and completes the level once every object is found.
//
// In a level file (records are JSON objects with their fields by name; unknown keys fail the
// load):
//   {"type": "PeekaroLevel",
//    "itemsReferencesList": [{"uniqueIndex": 0, "sprite": "emoji:1F431"}, ...],
//    "searchAreaList": [{
//        "detectableObjectsList": [{"ref": "cat1"}, {"ref": "coin1"}, ...],
//        "searchAreaBoundary": {"cameraLimitMinXOffset": -10, "cameraLimitMaxXOffset": 10,
//                               "cameraLimitMinYOffset": -18, "cameraLimitMaxYOffset": 18},
//        "thingsToEnble": {"ref": "..."}, "thingsToDisable": {"ref": "cover2"},
//        "unlockAreaAnimator": {"ref": "unlock2", "component": "Animator"}}, ...]}
// `cameraClampScript` lives in the gameplay scene, which a level file cannot name; left empty,
// the level finds the scene's CameraClamp itself.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/play/SearchArea.h"

namespace peekaro {

class CameraClamp;
class DetectableObject;

class PeekaroLevel : public Component {
  public:
    const char* TypeName() const override { return "PeekaroLevel"; }

    static Ref<PeekaroLevel> Instance;

    std::vector<ItemsReferences> itemsReferencesList;
    std::vector<SearchArea> searchAreaList;
    Ref<SceneObject> confettiParticlesObject;
    Ref<CameraClamp> cameraClampScript;
    std::vector<GameEvent> levelReadyEvents;
    std::vector<Ref<DetectableObject>> currentDetectableObjectList;
    std::vector<Ref<DetectableObject>> unlockAreaDetectableObjectList;
    bool overrideCurrentSearchAreaIndex = false;
    int32_t currentSearchAreaIndex = 0;
    int32_t totalDetectableObjectInThisLevel = 0;
    int32_t itemsCollectedInCurrentArea = 0;
    int32_t itemsToCollectToUnlockNextArea = 0;
    int32_t totalItemsCollectedInSection = 0;
    bool unlockAreaInitially = true;

    Routine SetUpLevel();
    Routine SetCurrentSearchArea();
    Routine RestorePreviousGameState();
    Routine RestoreLevel();
    Routine UpdateCameraBoundaries();
    Routine UnlockNewAreaRoutine(std::function<void()> onComplete);
    Routine CheckAreaUnlockCondition();
    Routine CheckLevelCompletedCondition();
    void SearchAreaCompleted();
    int ItemsLeftToUnlockNewArea() const;

    // (count × 75) ÷ 100, truncated: the finds of an area that unlock the next one.
    static int UnlockThreshold(int nonCoinObjects) { return nonCoinObjects * 75 / 100; }

    // Marks a found object on its item-list entry once per list build. The restore and the
    // inventory arrival both report finds; an object whose flight is still in the air when the
    // list is rebuilt is restored from its stored flag, so its arrival must not count it again,
    // and the entry is looked up by the object's current scrollViewIndex, which the rebuild may
    // have changed.
    void MarkFoundInItemList(DetectableObject& object);
    // Raised by each list build; the generation that MarkFoundInItemList compares against.
    uint64_t itemListGeneration() const { return itemListGeneration_; }

    // The play button of the new-area panel: the unlock flight, then "AreaUnlock".
    void PlayUnlockOfCurrentArea();
    void PlayAreaUnlockAnimation();

    void Awake() override;
    void OnEnable() override;

  private:
    SearchArea* CurrentArea();
    void SendLevelEvent(const char* value) const;
    bool setUpStarted_ = false;
    bool levelCompleted_ = false;
    uint64_t itemListGeneration_ = 0;
};

}  // namespace peekaro
