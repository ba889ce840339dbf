#pragma once
// The daily rewards' panel as the main menu opens and closes it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class DailyRewards : public Component {
  public:
    const char* TypeName() const override { return "DailyRewards"; }

    Ref<SceneObject> panelObj;

    // Closes the panel and waits one frame.
    Routine Initialize();
    void Open();
    void Close();
};

}  // namespace peekaro
