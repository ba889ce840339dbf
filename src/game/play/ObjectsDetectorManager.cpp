/*
 * Follows the pointer from press to release and turns a still tap into a physics lookup. Update
 * compares this frame's finger state with touchBegan and calls TouchBegan or TouchEnded on a
 * change. TouchEnded checks the distance moved and looks for a collider under the point, and
 * CheckIfFoundObject sorts the hit into coin, object or miss. Finds continue as routines that wait
 * for the interface manager, so they outlast the frame of the tap.
 */
#include "game/play/ObjectsDetectorManager.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

Ref<ObjectsDetectorManager> ObjectsDetectorManager::Instance;

namespace {

// The two fingers that the wheel or a right-button drag make are a zoom, never a tap.
bool IsRealFinger(const Touch& t) {
    return !t.synthetic;
}

// A finger that rests without moving still counts as down; only the Ended and Canceled phases
// count as lifted.
bool IsDown(const Touch& t) {
    return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
}

}  // namespace

void ObjectsDetectorManager::Awake() {
    if (!Instance) Instance = this;
}

bool ObjectsDetectorManager::AnyTouchDown() const {
    for (const Touch& t : Input::touches())
        if (IsRealFinger(t) && IsDown(t)) return true;
    return false;
}

// When no real finger is listed any more, the remembered position stands in, so TouchEnded still
// has a point to test.
Vec2 ObjectsDetectorManager::PointerPosition() const {
    for (const Touch& t : Input::touches())
        if (IsRealFinger(t)) return t.position;
    return lastPointer_;
}

void ObjectsDetectorManager::Update() {
    // A touch that ends this frame still reports where it was lifted.
    for (const Touch& t : Input::touches())
        if (IsRealFinger(t)) {
            // Recorded before the useObjectDetection check, so the last position stays current
            // while detection is switched off.
            lastPointer_ = t.position;
            break;
        }
    if (!useObjectDetection) return;
    const bool down = AnyTouchDown();
    // touchBegan holds the earlier state, so each branch runs once per change. A second finger put
    // down during a touch starts no new tap, and the touch ends only when no real finger is down.
    if (down && !touchBegan) {
        TouchBegan();
    } else if (!down && touchBegan) {
        TouchEnded();
    }
}

bool ObjectsDetectorManager::IsPointerOverUIObject(Vec2 touchPosition) const {
    return Input::IsPointerOverUI(touchPosition);
}

void ObjectsDetectorManager::TouchBegan() {
    const Vec2 p = PointerPosition();
    if (!IsPointerOverUIObject(p)) mouseBeganPosition = p;
    touchBegan = true;
}

void ObjectsDetectorManager::TouchEnded() {
    const Vec2 p = PointerPosition();
    // Each axis is tested by itself and the limit is included. With the default 0.1, a press at
    // (200, 300) lifted at (200, 300) is a tap, while a lift at (201, 300) is not.
    if (!IsPointerOverUIObject(p) &&
        std::fabs(p.x - mouseBeganPosition.x) <= clickPositionSensitivityOffset &&
        std::fabs(p.y - mouseBeganPosition.y) <= clickPositionSensitivityOffset) {
        if (Camera* cam = Camera::main()) {
            const Vec3 w = cam->ScreenToWorldPoint(Vec3(p.x, p.y, 0));
            // The layer mask limits the lookup to objectsToDetect. With no collider there the hit
            // converts to false, and the tap is only logged, not treated as a miss.
            RaycastHit2D hit{Physics2D::OverlapPoint(w.xy(), objectsToDetect), w.xy()};
            if (hit) {
                log::Info("hit2D Detected = {}", hit.collider->sceneObject()->name);
                CheckIfFoundObject(hit);
            } else {
                log::Info("hit2D Detected Nothing");
            }
        } else {
            log::Warning("ObjectsDetectorManager: no main camera; tap ignored");
        }
    }
    touchBegan = false;
}

void ObjectsDetectorManager::CheckIfFoundObject(RaycastHit2D hit) {
    if (!hit.collider) return;
    SceneObject* object = hit.collider->sceneObject();
    // An ignored layer ends the tap before onClickEvent, so it counts neither as a find nor as a
    // miss.
    if (LayerMask::Contains(objectsToIgnore, object->layer)) return;
    onClickEvent.Invoke();
    if (auto* detectable = object->GetComponent<DetectableObject>()) {
        if (object->CompareTag("Coin")) {
            log::Info("COINS IS THIS");
            StartRoutine(CoinDetectRoutine(Ref<DetectableObject>(detectable)));
        } else {
            StartRoutine(ObjectDetectedRoutine(Ref<DetectableObject>(detectable)));
        }
        return;
    }
    // Reached when the tapped collider has no DetectableObject. The hit holds a world point, so it
    // is projected back to screen coordinates for ClickMissed.
    if (PeekaroUIManager::Instance) {
        Vec2 screen = hit.point;
        if (Camera* cam = Camera::main()) {
            const Vec3 s = cam->WorldToScreenPoint(Vec3(hit.point.x, hit.point.y, 0));
            screen = {s.x, s.y};
        }
        PeekaroUIManager::Instance->StartRoutine(PeekaroUIManager::Instance->ClickMissed(screen));
    }
    log::Info("WrongClick");
}

// The Ref is taken by value so that the routine keeps its own copy across the waits. The click
// sound plays even if the object is already gone.
Routine ObjectsDetectorManager::ObjectDetectedRoutine(Ref<DetectableObject> detectableObject) {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlayAudioSource(sound->objectClickSFX);
    if (!detectableObject) co_return;
    // Switched off before the wait, so that another tap on this box while ObjectDetected is
    // running does not start a second find.
    if (auto* box = detectableObject->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (PeekaroUIManager::Instance)
        co_await PeekaroUIManager::Instance->ObjectDetected(detectableObject.get());
    co_await EndOfFrame();
}

// Follows the same steps as ObjectDetectedRoutine but hands over to CoinsDetected; a change to the
// shared steps belongs in both.
Routine ObjectsDetectorManager::CoinDetectRoutine(Ref<DetectableObject> detectableObject) {
    if (SoundManager* sound = SoundManager::Instance.get())
        sound->PlayAudioSource(sound->objectClickSFX);
    if (!detectableObject) co_return;
    if (auto* box = detectableObject->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
    if (PeekaroUIManager::Instance)
        co_await PeekaroUIManager::Instance->CoinsDetected(detectableObject.get());
    co_await EndOfFrame();
}

// mouseBeganPosition and touchBegan are left out because they describe the touch in progress, not
// settings.
PEEKARO_COMPONENT_TYPE(ObjectsDetectorManager, [](auto& t) {
    t.Field("objectsToDetect", &ObjectsDetectorManager::objectsToDetect)
        .Field("objectsToIgnore", &ObjectsDetectorManager::objectsToIgnore)
        .Field("useObjectDetection", &ObjectsDetectorManager::useObjectDetection)
        .Field("clickPositionSensitivityOffset",
               &ObjectsDetectorManager::clickPositionSensitivityOffset)
        .Field("onClickEvent", &ObjectsDetectorManager::onClickEvent);
});

}  // namespace peekaro
