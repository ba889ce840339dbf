#pragma once
// The premium level list: every premium level not yet completed can be started, in any order.
// It lays out its buttons once, when it starts.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class LevelSelectionButton;

class PremiumLevelSelection : public Component {
  public:
    const char* TypeName() const override { return "PremiumLevelSelection"; }

    ModeType modeType = ModeType::Premium;
    Ref<SceneObject> panelObj;
    Ref<Transform> levelContentTrans;

    void Start() override;
    void Open();
    void Close();
    // A press while a level is already loading is ignored, as in the normal list, and so is the
    // name that press would save.
    void LevelButtonPressed(int levelIndex);
    void LevelNameSave(LevelSelectionButton* button);

    void LayOutButtons();
    bool isLoading() const { return loading_; }

  private:
    bool loading_ = false;
};

}  // namespace peekaro
