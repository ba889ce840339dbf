#pragma once
// The "Peekaro" gameplay scene, into which the gameplay manager loads the stored level scene
// additively: the orthographic camera with drag and pinch controllers and CameraClamp, the
// gameplay manager, the tap detector, the power-up counters with the day counter, and (with
// --test-tools) the automatic collection driver's two buttons.
//
// The gameplay sound bank and the whole interface (BuildGameplayHud) come from their own
// subsystems' builders. Other subsystems add themselves as parts from a Register function (the
// loading screen does so in the screens' Register.cpp):
//
//   AddGameplayScenePart("LoadingScreen", 90, [](GameplaySceneContext& c) {
//       BuildLoadingScreen(c.scene, true);
//   });
//
// Parts run in ascending order after the scene's own objects exist, so they can find the
// camera and the managers (no Instance is set during a build: use the context).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace peekaro {

class Camera;
class ObjectsDetectorManager;
class GameTestManager;

// Object layers of level scenes: taps are judged on the first; the second (covers of locked
// areas) is seen by the tap query and ignored.
inline constexpr int kDetectableLayer = 8;
inline constexpr int kCoverLayer = 9;

// The camera's limits: the widest view (orthographic size) per number of unlocked areas, and the
// closest.
inline constexpr float kStartZoom = 6.0f;
inline constexpr float kMinZoom = 3.0f;
inline const std::vector<float> kMaxZoomByUnlockedAreas = {8.8f, 10.0f, 10.0f, 10.0f};

struct GameplaySceneOptions {
    // --test-tools: show the automatic collection driver's buttons.
    static inline bool testTools = false;
};

struct GameplaySceneContext {
    Scene& scene;
    SceneObject* managers = nullptr;
    Camera* camera = nullptr;
    GameTestManager* testManager = nullptr;
    bool testTools = false;
};

using GameplayScenePartBuilder = std::function<void(GameplaySceneContext&)>;

// A second part of the same name replaces the first (logged as a warning).
void AddGameplayScenePart(std::string name, int order, GameplayScenePartBuilder build);

// Names of the registered parts, in the order they run.
std::vector<std::string> GameplayScenePartNames();

void BuildGameplayScene(Scene& scene);

}  // namespace peekaro
