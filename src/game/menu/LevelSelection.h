#pragma once
// The level list of one mode: child i of levelContentTrans is level i (0-based). Levels below
// the unlocked count are open; only the mode's current level can be started, earlier ones show
// as completed. Starting a level stores the mode, the level and its display name, then loads the
// gameplay scene through the scene loader.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class LevelSelectionButton;

class LevelSelection : public Component {
  public:
    const char* TypeName() const override { return "LevelSelection"; }

    ModeType modeType = ModeType::Normal;
    Ref<SceneObject> panelObj;
    Ref<Transform> levelContentTrans;
    int currentLevelIndex = -1;

    // Lays out the buttons from the stored progress, closes the panel, waits one frame.
    Routine Initialize();
    void Open();
    void Close();
    void LevelButtonPressed(int levelIndex);
    // Stores the button's levelName under "LevelName".
    void LevelNameSave(LevelSelectionButton* levelSelectionButton);

    // The layout step of Initialize on its own.
    void LayOutButtons();
};

// The caption and full bar of a level already completed.
inline constexpr const char* kCompletedCaption = "Completed";
void ShowCompleted(LevelSelectionButton& button);

// What both lists do to start a level of `mode`: the menu bank's play sound, "ModeType", the
// mode's current level, then "Peekaro" through the scene loader as a routine of `owner`.
void StartLevel(Component& owner, ModeType mode, int levelIndex);

}  // namespace peekaro
