#pragma once
// The loading screen and scene loader in one component; one copy in the main menu scene and one
// in the gameplay scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

namespace ui {
class Text;
class Image;
}  // namespace ui

class LoadScene : public Component {
  public:
    const char* TypeName() const override { return "LoadScene"; }

    static inline Ref<LoadScene> Instance;

    Ref<SceneObject> panelObj;
    Ref<ui::Text> progressText;  // may be absent
    Ref<ui::Image> fillImage;    // may be absent

    // Build index of the first scene whose file name, without folder and extension, equals
    // `sceneName` ignoring case; -1 when none does.
    int GetBuildIndexBySceneName(std::string sceneName) const;
    // Loads the named scene behind the loading screen, replacing the current one. A name that is
    // not in the build is logged and loads nothing.
    Routine LoadSceneWithParameter(std::string name);
    // The loading routine for a build index.
    Routine LoadSceneRoutine(int buildIndex);

    // The percentage text for a load progress of 0..1: "05%" at 0.05, "50%" at 0.5.
    static std::string ProgressCaption(float progress);

    // Takes Instance when it is empty (a loader of an unloaded scene reads as empty).
    void Awake() override;
};

}  // namespace peekaro
