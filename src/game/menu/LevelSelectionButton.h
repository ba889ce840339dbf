#pragma once
// One level of a level list, and the pressable button itself: the play, lock and completed
// faces, two looping highlight animations, the progress bar, the status caption and the level's
// display name. Premium levels use the same parts (PremiumLevelSelectionButtons).

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace peekaro {

class LevelSelectionButton : public ui::Button {
  public:
    const char* TypeName() const override { return "LevelSelectionButton"; }

    Ref<SceneObject> unLockObj;
    Ref<SceneObject> lockObj;
    Ref<SceneObject> completedObj;
    Ref<TweenAnimation> backgroundHighlightAnimation;
    Ref<TweenAnimation> playButtonHighlightAnimation;
    Ref<ui::Image> progressFillImage;
    int totalItemsCollectToComplete = 100;
    Ref<ui::Text> levelStatusTxt;
    std::string levelName;

    // The parts the list lays out.
    void ShowFaces(bool play, bool lock, bool completed);
    void StartHighlights();
    void SetProgress(int itemsCollected);
    void SetCaption(const std::string& caption);
};

class PremiumLevelSelectionButtons : public LevelSelectionButton {
  public:
    const char* TypeName() const override { return "PremiumLevelSelectionButtons"; }
};

// "Keep Playing" once a level has a find, "Let's Start" before.
const char* ProgressCaptionFor(int itemsCollected);

}  // namespace peekaro
