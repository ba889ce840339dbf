#pragma once
// Keeps a lesson's hand, arrow or instruction beside what it is about, every frame and on every
// screen size: the object of the click lesson (seen through the camera), the magnifier or
// compass button, or the item list or its first entry (in the gameplay interface, which the
// level scene cannot name). The element is placed against the target's edge on one side, `gap`
// reference units away; an instruction (stayBetweenBars) is also kept between the item list and the
// top bar so that it covers neither.
//
// The element is a fixed-size interface element under a full-screen parent of a scaled canvas;
// its pivot is set to the edge that faces the target.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace peekaro {

class PeekaroOneTimeTutorial;
class RectTransform;

// ItemListEntry: the first entry of the item list (the list itself while it has none).
enum class TutorialPointerTarget {
    LessonObject,
    MagnifierButton,
    CompassButton,
    ItemList,
    ItemListEntry
};
enum class TutorialPointerSide { Left, Above, Below };

class TutorialPointer : public Component {
  public:
    const char* TypeName() const override { return "TutorialPointer"; }

    // Reference units kept free at the top of the screen for the gameplay top bar.
    static constexpr float kTopBarReserve = 230.0f;
    // Reference units kept between an element and the screen's edges.
    static constexpr float kEdgeMargin = 16.0f;

    TutorialPointerTarget target = TutorialPointerTarget::LessonObject;
    TutorialPointerSide side = TutorialPointerSide::Below;
    float gap = 20.0f;
    bool stayBetweenBars = false;
    // Whose click-object lesson object to point at; the scene's tutorial when left empty.
    Ref<PeekaroOneTimeTutorial> tutorial;

    // The target's rectangle on screen in pixels (a pulsing button at its rest size); empty
    // when there is nothing to point at.
    std::optional<Rect> TargetScreenRect() const;
    // Places the element now.
    void Place();

    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};

}  // namespace peekaro
