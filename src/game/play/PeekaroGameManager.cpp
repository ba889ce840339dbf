/*
 * Loads the saved level on top of the gameplay scene and carries out the magnifier and compass
 * helps. OnEnable starts the load once, and currentModeType and currentLevelNum then tell other
 * components which level is being played. Each help picks an active object, installs the caller's
 * completion on it, starts a routine and takes one power-up from the count. The stored routine
 * handles keep a help from being started again while its handle is set.
 */
#include "game/play/PeekaroGameManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/menu/LoadScene.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"
#include "game/play/PowerUpsManager.h"
#include "game/play/SceneLookup.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

Ref<PeekaroGameManager> PeekaroGameManager::Instance;

// Level indices start at 0 and scene names at 1, so index 4 gives the mode's name followed by 5.
std::string PeekaroGameManager::LevelSceneName(ModeType mode, int levelIndex) {
    return std::string(ModeTypeName(mode)) + std::to_string(levelIndex + 1);
}

void PeekaroGameManager::Awake() {
    if (!Instance) Instance = this;
}

// OnEnable can run again when the object is re-enabled; without the flag a second copy of the
// level would be added.
void PeekaroGameManager::OnEnable() {
    if (levelLoadStarted_) return;
    levelLoadStarted_ = true;
    StartRoutine(InstantiateAdditiveSceneAsync());
}

Routine PeekaroGameManager::InstantiateAdditiveSceneAsync() {
    const int storedMode = SaveSystem::GetCurrentModeTypeIndex(0);
    // A stored number outside the enumeration has no scene name; it plays as Normal.
    currentModeType = (storedMode >= 0 && storedMode < kModeTypeCount)
                          ? static_cast<ModeType>(storedMode)
                          : ModeType::Normal;
    currentLevelNum = SaveSystem::GetCurrentLevelIndex(currentModeType, 0);
    const std::string sceneName = LevelSceneName(currentModeType, currentLevelNum);
    const int buildIndex = LoadScene::Instance
                               ? LoadScene::Instance->GetBuildIndexBySceneName(sceneName)
                               : FindBuildIndexBySceneName(sceneName);
    log::Info("current mode type {} current level number {}", ModeTypeName(currentModeType),
              currentLevelNum);
    // An index with no matching scene, such as one past the last level, leads back to the main
    // menu. LoadScene does the change when present; otherwise the engine loads the menu directly.
    if (buildIndex == -1) {
        if (LoadScene::Instance) {
            StartRoutine(LoadScene::Instance->LoadSceneWithParameter("MainMenu"));
        } else {
            Engine::Current().scenes().LoadSceneAsync("MainMenu", LoadSceneMode::Single);
        }
        log::Error("Scene Not Found");
        co_return;
    }
    // Additive loading keeps the gameplay scene, and this manager with it, while the level is
    // added.
    auto op = Engine::Current().scenes().LoadSceneAsync(buildIndex, LoadSceneMode::Additive);
    while (!op->isDone()) co_await NextFrame();
}

// Looked up on the main camera at first use and kept; if the reference becomes empty, the next
// call looks again.
PinchZoomCameraController* PeekaroGameManager::ZoomController() {
    if (pinchZoomController) return pinchZoomController.get();
    if (Camera* cam = Camera::main())
        pinchZoomController = cam->GetComponent<PinchZoomCameraController>();
    return pinchZoomController.get();
}

// With no level, an empty list or a set flight handle the call does nothing: no magnifier is spent
// and onComplete is dropped.
void PeekaroGameManager::SearchFirstObjectAndMoveCameraTowardsIt(std::function<void()> onComplete) {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level || level->currentDetectableObjectList.empty() || SendCameraTowardsItemRoutine)
        return;
    // The first active entry in list order is taken, not the nearest one; inactive entries are
    // already found.
    for (const Ref<DetectableObject>& entry : level->unlockAreaDetectableObjectList) {
        DetectableObject* object = entry.get();
        if (!object || !object->sceneObject()->activeInHierarchy()) continue;
        // onComplete is tied to the collection of the object, not to the camera's arrival, which
        // is why the flight below gets nullptr.
        object->SetCollectionComplete([onComplete] {
            if (onComplete) onComplete();
        });
        object->AnimateForSearching();
        SendCameraTowardsItemRoutine =
            StartRoutine(SendCameraTowardsItem(Ref<Transform>(object->transform()), nullptr));
        // Spent only once a target is found, and once per call because of the return. Without
        // PowerUpsManager the stored count is lowered directly and stops at 0.
        if (PowerUpsManager::Instance) {
            PowerUpsManager::Instance->SpendOne(PowerUpType::Magnifier);
        } else {
            const int count = SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0);
            SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, count > 0 ? count - 1 : 0);
        }
        return;
    }
}

Routine PeekaroGameManager::SendCameraTowardsItem(Ref<Transform> targetTrans,
                                                  std::function<void()> onComplete) {
    // Each flight takes its own number, so that at the end it can tell whether a newer one has
    // started.
    const uint64_t serial = ++flightSerial_;
    Camera* cam = Camera::main();
    if (!cam || !targetTrans) {
        log::Warning("SendCameraTowardsItem: no main camera or no target");
        co_return;
    }
    Ref<Camera> camera(cam);
    PinchZoomCameraController* zoom = ZoomController();  // also fills pinchZoomController
    float elapsed = 0;
    const Vec3 start = cam->transform()->position();
    Vec3 target = targetTrans->position();
    // The camera keeps its own depth, so the flight moves only in x and y.
    target.z = start.z;
    const float startZoom = zoom ? zoom->zoom : cam->orthographicSize;
    if (SoundManager::Instance)
        SoundManager::Instance->PlayAudioSource(SoundManager::Instance->cameraZoomSFX);
    while (elapsed < kFlightSeconds) {
        // The camera may be destroyed during a wait, so the reference is tested again on each
        // pass. The controller is likewise read again from its Ref, not through the raw zoom
        // pointer.
        if (!camera) co_return;
        // Progress is linear in time: at half of kFlightSeconds t is 0.5, with zoom and position
        // both midway.
        const float t = std::clamp(elapsed / kFlightSeconds, 0.0f, 1.0f);
        const float value = startZoom + t * (kFlightZoom - startZoom);
        if (PinchZoomCameraController* z = pinchZoomController.get()) {
            z->SetZoom(value);
        } else {
            camera->orthographicSize = value;
        }
        camera->transform()->SetPosition(Vec3::Lerp(start, target, t));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    if (onComplete) onComplete();
    // A flight started after this one owns the handle now.
    if (serial == flightSerial_) SendCameraTowardsItemRoutine.Reset();
    co_await NextFrame();
}

void PeekaroGameManager::NavigateNearestObject(std::function<void()> onComplete) {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level || level->currentDetectableObjectList.empty() ||
        SpawnArrowHelpUserNavigateTheObjectRoutine)
        return;
    Camera* cam = Camera::main();
    if (!cam) return;
    const Vec3 c = cam->transform()->position();
    // The starting value is also the reach: an object 1000 or more units away is not chosen, and
    // of two at equal distance the earlier stays. The distance includes depth, which does not
    // change the order of objects on one plane. From (0, 0, -10), objects 3 and 4 units aside at z
    // 0 measure about 10.4 and 10.8.
    float best = 1000.0f;
    DetectableObject* chosen = nullptr;
    for (const Ref<DetectableObject>& entry : level->currentDetectableObjectList) {
        DetectableObject* object = entry.get();
        if (!object || !object->sceneObject()->activeInHierarchy()) continue;
        const float d = Vec3::Distance(c, object->transform()->position());
        if (d < best) {
            best = d;
            chosen = object;
        }
    }
    // Nothing within reach: no arrow and nothing spent.
    if (!chosen) return;
    chosen->SetCollectionComplete([onComplete] {
        if (onComplete) onComplete();
    });
    if (!PeekaroUIManager::Instance) {
        log::Warning("NavigateNearestObject: no PeekaroUIManager in the scene");
        return;
    }
    // While this handle is set, further calls return at the top and spend no compass.
    SpawnArrowHelpUserNavigateTheObjectRoutine =
        StartRoutine(PeekaroUIManager::Instance->SpawnArrowHelpUserNavigateTheObject(chosen));
    if (PowerUpsManager::Instance) {
        PowerUpsManager::Instance->SpendOne(PowerUpType::Compass);
    } else {
        const int count = SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0);
        SaveSystem::SetPowerUpCounter(PowerUpType::Compass, count > 0 ? count - 1 : 0);
    }
}

// The strings match the methods that take a callback, but the pointers lead to SearchFirstObject
// and NavigateNearest. Keep the strings when renaming either function, since scene bindings use
// them.
PEEKARO_COMPONENT_TYPE(PeekaroGameManager, [](auto& t) {
    t.Field("pinchZoomController", &PeekaroGameManager::pinchZoomController)
        .Operation("SearchFirstObjectAndMoveCameraTowardsIt",
                   &PeekaroGameManager::SearchFirstObject)
        .Operation("NavigateNearestObject", &PeekaroGameManager::NavigateNearest);
});

}  // namespace peekaro
