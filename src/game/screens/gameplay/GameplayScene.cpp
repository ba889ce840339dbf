/*
 * Builds the gameplay scene in code: the camera, one managers object, the sound bank, the
 * interface and the test tools, then the parts that other subsystems have added. Parts collect in
 * a list that lives for the whole program and is kept sorted by order; BuildGameplayScene only
 * reads it, so a part has to be added before the build it should appear in. What the scene's own
 * steps create is handed on by pointer, first between the steps and then to the parts through a
 * GameplaySceneContext.
 */
#include "game/screens/gameplay/GameplayScene.h"

#include <algorithm>
#include <map>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/gestures/PanCameraController.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/play/CameraClamp.h"
#include "game/play/GameTestManager.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PowerUpsManager.h"
#include "game/screens/gameplay/GameplayHud.h"
#include "game/screens/gameplay/TapTolerance.h"
#include "game/sound/SoundBankBuilder.h"
#include "game/timers/WorldTimer.h"

namespace peekaro {

namespace {

// The name is the key by which a later registration replaces an earlier one; the order is the sort
// key.
struct PartEntry {
    std::string name;
    int order;
    GameplayScenePartBuilder build;
};

// Returns a reference, so that registration edits the one shared list and not a copy of it.
std::vector<PartEntry>& Parts() {
    // Built on first use, whenever the first part is added.
    static std::vector<PartEntry> parts;
    return parts;
}

// Hands back the pan controller through the reference parameter, because the tap tolerance needs
// it; the pinch controller is fetched from the camera's object later. The caller's pointer is
// overwritten whatever it held.
Camera* BuildCamera(Scene& scene, PanCameraController*& pan) {
    SceneObject* o = scene.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform()->SetPosition({0, 0, -10});
    auto* camera = o->AddComponent<Camera>();
    camera->orthographicSize = kStartZoom;
    camera->backgroundColor = Color::FromRgba8(38, 52, 74);
    pan = o->AddComponent<PanCameraController>();
    pan->inertia = 0.35f;
    auto* pinch = o->AddComponent<PinchZoomCameraController>();
    // The same value as the camera's orthographic size above, so that the controller and the view
    // start in agreement at 6.
    pinch->zoom = kStartZoom;
    pinch->minZoom = kMinZoom;
    // The zoom starts under the first entry's limit, 8.8, while the clamp below receives the whole
    // list with the wider limits.
    pinch->maxZoom = kMaxZoomByUnlockedAreas.front();
    auto* clamp = o->AddComponent<CameraClamp>();
    clamp->cam = camera;
    clamp->pinchCamera = pinch;
    clamp->maxFOVs = kMaxZoomByUnlockedAreas;
    // No bounds until the level gives its open area's rectangle: an empty one would pull the
    // view up and to the right, into the locked area, while the level sets itself up.
    constexpr float kUnbounded = 1e6f;
    clamp->mapMinX = clamp->mapMinY = -kUnbounded;
    clamp->mapMaxX = clamp->mapMaxY = kUnbounded;
    // Pulls a view dragged past the edge back within a few frames rather than snapping.
    clamp->dampValue = 12.0f;
    return camera;
}

RectTransform* Element(Scene& scene, const char* name, Transform* parent) {
    SceneObject* o = scene.CreateObject<RectTransform>(name, parent);
    return static_cast<RectTransform*>(o->transform());
}

SceneObject* ToolButton(Scene& scene, const char* name, const char* caption, Transform* parent,
                        Vec2 at, Color colour) {
    RectTransform* rt = Element(scene, name, parent);
    // Anchor and pivot are both the parent's top left corner, so `at` places the button's own top
    // left corner and a negative y moves it down: {30, -260} is 30 in from the left and 260 below
    // the top.
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->sizeDelta = {300, 110};
    rt->SetAnchoredPosition(at);
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    image->sprite = Sprites::Get("shape:panel:24");
    image->type = ui::ImageType::Sliced;
    image->color = colour;
    auto* button = rt->sceneObject()->AddComponent<ui::Button>();
    button->targetGraphic = image;
    RectTransform* label = Element(scene, "Text", rt);
    label->anchorMin = {0, 0};
    label->anchorMax = {1, 1};
    // With the anchors on opposite corners the size is relative to the parent, so zero makes the
    // caption exactly as large as the button.
    label->sizeDelta = {0, 0};
    auto* text = label->sceneObject()->AddComponent<ui::Text>();
    text->text = caption;
    text->fontSize = 44;
    text->alignment = ui::TextAnchor::MiddleCenter;
    // Keeps the caption out of hit tests, which leaves the button's image to receive the press.
    text->raycastTarget = false;
    return rt->sceneObject();
}

// The automatic collection driver; its two buttons only with --test-tools.
GameTestManager* BuildTestTools(Scene& scene, bool testTools) {
    SceneObject* o = scene.CreateObject("Game Test Manager");
    auto* tester = o->AddComponent<GameTestManager>();
    // The driver exists in either case, so the context's testManager is set even without the
    // tools; only its two button fields are left alone here.
    if (!testTools) return tester;
    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Test Tools Canvas");
    canvasObject->layer = Layers::NameToLayer("UI");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 90;
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    SceneObject* start =
        ToolButton(scene, "Auto Collect Button", "Auto collect", canvasObject->transform(),
                   {30, -260}, Color::FromRgba8(64, 160, 96));
    SceneObject* stop = ToolButton(scene, "Stop Collect Button", "Stop", canvasObject->transform(),
                                   {30, -260}, Color::FromRgba8(200, 80, 70));
    // Both buttons occupy the same place, so only one may show at a time; the start button is the
    // one visible at first.
    stop->SetActive(false);
    tester->autoCollectButton = start;
    tester->stopCollectBtn = stop;
    // The handlers hold a Ref and test it before the call, so a press that comes after the driver
    // is gone does nothing.
    Ref<GameTestManager> self(tester);
    start->GetComponent<ui::Button>()->onClick.AddPersistentListener([self] {
        if (self) self->AutoCompletePressed();
    });
    stop->GetComponent<ui::Button>()->onClick.AddPersistentListener([self] {
        if (self) self->AutoCompleteStopPressed();
    });
    return tester;
}

}  // namespace

// Looks for the name first, so the list holds at most one entry per name. The linear search and
// the sort on each addition are cheap for a short list filled during registration.
void AddGameplayScenePart(std::string name, int order, GameplayScenePartBuilder build) {
    auto& parts = Parts();
    for (auto& p : parts)
        if (p.name == name) {
            // Logged before the assignment below, which moves the name away and would leave
            // nothing to print.
            log::Warning("gameplay scene part \"{}\" registered twice; the later one is used",
                         name);
            p = {std::move(name), order, std::move(build)};
            return;
        }
    parts.push_back({std::move(name), order, std::move(build)});
    // The sort is stable so that parts of equal order run in the order they were added: orders 90,
    // 10, 90 become 10, the first 90, the second 90.
    std::stable_sort(parts.begin(), parts.end(),
                     [](const PartEntry& a, const PartEntry& b) { return a.order < b.order; });
}

// The names are copies, so the caller may keep or change the result without touching the
// registered parts.
std::vector<std::string> GameplayScenePartNames() {
    std::vector<std::string> names;
    for (const auto& p : Parts()) names.push_back(p.name);
    return names;
}

// The order of the steps matters: the camera comes before the managers that point to it, and both
// come before the parts that receive them.
void BuildGameplayScene(Scene& scene) {
    Layers::SetName(kDetectableLayer, "Detectable");
    Layers::SetName(kCoverLayer, "Cover");

    PanCameraController* pan = nullptr;
    Camera* camera = BuildCamera(scene, pan);

    SceneObject* managers = scene.CreateObject("Gameplay Managers");
    auto* detector = managers->AddComponent<ObjectsDetectorManager>();
    // The cover layer is in both masks: the query has to hit covers in order to know of them, and
    // the second mask then marks those hits as ones to ignore.
    detector->objectsToDetect = LayerMask::Of(kDetectableLayer) | LayerMask::Of(kCoverLayer);
    detector->objectsToIgnore = LayerMask::Of(kCoverLayer);
    auto* tolerance = managers->AddComponent<TapTolerance>();
    tolerance->detector = detector;
    tolerance->pan = pan;
    // The day counter first, so the power-up counters find it when they are enabled.
    managers->AddComponent<WorldTimer>();
    auto* powerUps = managers->AddComponent<PowerUpsManager>();
    powerUps->powerUpTypesList = {PowerUpType::Magnifier, PowerUpType::Compass,
                                  PowerUpType::HourGlass};
    auto* manager = managers->AddComponent<PeekaroGameManager>();
    // BuildCamera always adds this component to the camera's object, so the lookup finds it.
    manager->pinchZoomController = camera->GetComponent<PinchZoomCameraController>();

    AddGameplaySoundBank(scene);
    // Without a store panel builder given, the interface builds its own store panel.
    BuildGameplayHud(scene, GameplayHudOptions{});

    const bool testTools = GameplaySceneOptions::testTools;
    // Building the test tools inside the initialiser means that their objects, too, exist before
    // the first part runs.
    GameplaySceneContext context{scene, managers, camera, BuildTestTools(scene, testTools),
                                 testTools};
    // Walks the shared list itself, so a part's builder must not add further parts: growing the
    // vector would invalidate this loop.
    for (const auto& part : Parts()) part.build(context);
}

}  // namespace peekaro
