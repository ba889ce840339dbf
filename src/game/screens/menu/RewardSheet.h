#pragma once
// The card-on-a-dimmer look of the rewards' panels and pop-ups, in reference units.

#include <string>

#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace peekaro::rewardsheet {

struct Sheet {
    SceneObject* panel = nullptr;  // the dimmer: show or hide this
    ui::Image* dimmer = nullptr;
    Transform* card = nullptr;
    ui::Button* close = nullptr;  // absent unless asked for
};

// A centred card with a title band on a full-screen dimmer, hidden; with `closeButton` a round
// close control sits on its top-right corner.
Sheet Build(Scene& scene, Transform* root, const std::string& name, const std::string& title,
            Vec2 size, bool closeButton, Vec2 offset = {0, -20});

}  // namespace peekaro::rewardsheet
