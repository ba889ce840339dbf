#pragma once
// The loading screen and scene loader in one component; one copy in the main menu scene and one
// in the gameplay scene.
//
// The gameplay subsystem calls the operations below without linking game_menu: they are virtual
// and `Instance` is inline. Keep them so when completing the class.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class LoadScene : public Component {
  public:
    const char* TypeName() const override { return "LoadScene"; }

    static inline Ref<LoadScene> Instance;

    Ref<SceneObject> panelObj;

    // Build index of the first scene whose file name, without folder and extension, equals
    // `sceneName` ignoring case; -1 when none does.
    virtual int GetBuildIndexBySceneName(std::string sceneName) const;
    // Loads the named scene behind the loading screen, replacing the current one.
    virtual Routine LoadSceneWithParameter(std::string name);
};

}  // namespace peekaro
