/*
 * Slides one object to a given height and swaps two buttons around the move. Both press handlers
 * go through Move and differ only in which button hides and which shows.
 */
#include "game/sound/CustomToggle.h"

#include "engine/serialize/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace peekaro {

void CustomToggle::OnPopUpBtnPressed(float targetYPos) {
    Move(targetYPos, popUpBtn, popDownBtn);
}

void CustomToggle::OnPopDownBtnPressed(float targetYPos) {
    Move(targetYPos, popDownBtn, popUpBtn);
}

void CustomToggle::Move(float targetYPos, Ref<SceneObject> hide, Ref<SceneObject> show) {
    SceneObject* moved = objectToMove.get();
    // With nothing to move, the buttons stay as they are too, because the swap happens only in the
    // tween's callbacks.
    if (!moved) return;
    // A press during a move takes over from it, so the two buttons never both end up hidden.
    tween::Kill(moved->transform());
    tween::MoveY(moved->transform(), targetYPos, kMoveSeconds)
        .OnStart([hide] {
            if (SceneObject* o = hide.get()) o->SetActive(false);
        })
        .OnComplete([show] {
            // Looked up when the move ends, half a second on, as the button may be gone by then.
            if (SceneObject* o = show.get()) o->SetActive(true);
        });
}

PEEKARO_COMPONENT_TYPE(CustomToggle, [](auto& t) {
    t.Field("popUpBtn", &CustomToggle::popUpBtn)
        .Field("popDownBtn", &CustomToggle::popDownBtn)
        .Field("objectToMove", &CustomToggle::objectToMove)
        .Operation("OnPopUpBtnPressed", &CustomToggle::OnPopUpBtnPressed)
        .Operation("OnPopDownBtnPressed", &CustomToggle::OnPopDownBtnPressed);
});

}  // namespace peekaro
