#pragma once
// Turns the player's taps on the level picture into a find, a coin or a miss. A tap is a touch
// that starts and ends at the same screen position (within a per-axis tolerance) and does not
// end over the interface; a touch that moves is a pan and is left to the camera.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace peekaro {

class Collider2D;
class DetectableObject;

// The physics hit handed to CheckIfFoundObject: the collider and the world point tapped.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    explicit operator bool() const { return collider != nullptr; }
};

class ObjectsDetectorManager : public Component {
  public:
    const char* TypeName() const override { return "ObjectsDetectorManager"; }

    static Ref<ObjectsDetectorManager> Instance;

    uint32_t objectsToDetect = 0;
    uint32_t objectsToIgnore = 0;
    Vec2 mouseBeganPosition{};
    bool touchBegan = false;
    bool useObjectDetection = true;
    float clickPositionSensitivityOffset = 0.1f;
    GameEvent onClickEvent;

    void Awake() override;
    void Update() override;

    void TouchBegan();
    void TouchEnded();
    bool IsPointerOverUIObject(Vec2 touchPosition) const;
    void CheckIfFoundObject(RaycastHit2D raycastHit2D);
    Routine ObjectDetectedRoutine(Ref<DetectableObject> detectableObject);
    Routine CoinDetectRoutine(Ref<DetectableObject> detectableObject);

  private:
    // The primary pointer: the first real finger (or the mouse) of this frame, else where the
    // pointer was last seen.
    Vec2 PointerPosition() const;
    bool AnyTouchDown() const;
    Vec2 lastPointer_{};
};

}  // namespace peekaro
