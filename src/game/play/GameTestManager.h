#pragma once
// Plays a level by itself, for checking levels: sends every object still in the scene through
// the inventory path of the gameplay interface, one after another, so that area unlocks and the
// level completion happen as in real play.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class GameTestManager : public Component {
  public:
    const char* TypeName() const override { return "GameTestManager"; }

    Ref<SceneObject> autoCollectButton;
    Ref<SceneObject> stopCollectBtn;
    float delayBetweenCollection = 2.0f;
    bool autoCollect = false;

    void AutoCompletePressed();
    void AutoCompleteStopPressed();
    Routine AutoCollect();
};

}  // namespace peekaro
