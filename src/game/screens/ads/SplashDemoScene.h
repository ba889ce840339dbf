#pragma once
// "SplashDemo": the ad test screen, a button for each ads facade operation and a line that shows
// the load stage and the state of every ad slot.

#include "engine/core/Scene.h"

namespace peekaro {

void BuildSplashDemoScene(Scene& scene);

}  // namespace peekaro
