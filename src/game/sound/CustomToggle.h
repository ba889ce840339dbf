#pragma once
// Two buttons that move one element up and down: one button shows at a time, and the element
// travels to the height the pressed button was bound with.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class CustomToggle : public Component {
  public:
    const char* TypeName() const override { return "CustomToggle"; }

    static constexpr float kMoveSeconds = 0.5f;

    Ref<SceneObject> popUpBtn;
    Ref<SceneObject> popDownBtn;
    Ref<SceneObject> objectToMove;

    // World height `targetYPos` over 0.5 s; the up button hides as the move starts and the down
    // button shows when it ends. The down button is the mirror image.
    void OnPopUpBtnPressed(float targetYPos);
    void OnPopDownBtnPressed(float targetYPos);

  private:
    void Move(float targetYPos, Ref<SceneObject> hide, Ref<SceneObject> show);
};

}  // namespace peekaro
