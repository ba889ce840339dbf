#pragma once
// The gameplay manager: one per gameplay scene. Reads the chosen mode and level from the stored
// state, loads the level scene on top of the gameplay scene, holds the status flags and carries
// the magnifier search, the compass navigation and the camera flight.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class PinchZoomCameraController;
class Camera;

// Plain record available to scene configuration; the manager does not consult it.
struct ModeSpecifications {
    ModeType modeType = ModeType::Normal;
};

class PeekaroGameManager : public Component {
  public:
    const char* TypeName() const override { return "PeekaroGameManager"; }

    static Ref<PeekaroGameManager> Instance;

    ModeType currentModeType = ModeType::Normal;
    int32_t currentLevelNum = 0;
    bool isGamePause = false;
    bool isGameFail = false;
    bool isGameCompleted = false;
    // Non-empty while a magnifier flight is under way.
    RoutineHandle SendCameraTowardsItemRoutine;
    // Non-empty while the compass arrow is shown.
    RoutineHandle SpawnArrowHelpUserNavigateTheObjectRoutine;

    // The zoom controller of the gameplay camera; found on the main camera when left empty.
    Ref<PinchZoomCameraController> pinchZoomController;
    // Zoom value the camera flight ends at.
    static constexpr float kFlightZoom = 16.0f;
    static constexpr float kFlightSeconds = 1.0f;

    // Mode name + (level index + 1): Normal1, FindCats12.
    static std::string LevelSceneName(ModeType mode, int levelIndex);

    Routine InstantiateAdditiveSceneAsync();
    void SearchFirstObjectAndMoveCameraTowardsIt(std::function<void()> onComplete);
    Routine SendCameraTowardsItem(Ref<Transform> targetTrans, std::function<void()> onComplete);
    void NavigateNearestObject(std::function<void()> onComplete);

    // Scene-binding forms of the two power-up actions (no completion).
    void SearchFirstObject() { SearchFirstObjectAndMoveCameraTowardsIt(nullptr); }
    void NavigateNearest() { NavigateNearestObject(nullptr); }

    void Awake() override;
    void OnEnable() override;

  private:
    PinchZoomCameraController* ZoomController();
    bool levelLoadStarted_ = false;
    // Each flight gets a number so that an older flight never clears a newer flight's handle.
    uint64_t flightSerial_ = 0;
};

}  // namespace peekaro
