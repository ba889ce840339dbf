#pragma once
// The long-lived ads object: AdsConfigManager with the ad network and mediation back-ends on one
// object of its own canvas, which carries the ads' interface objects (banner background strip,
// the rewarded interstitial's countdown and reward panels, the no-internet panel and the cover
// shown while a foreground app-open ad may appear).
//
// The splash scene builds it into its own scene; until that scene exists the runner calls
// StartAds once the first scene is loaded, which builds it into the persistent scene. Either
// way a second copy removes itself.

#include <functional>

#include "engine/core/Scene.h"
#include "game/ads/AdsConfigManager.h"

namespace peekaro {

// Builds the ads object with the build's configuration into `scene`; `configure` may change
// that configuration before the object wakes.
AdsConfigManager* BuildAdsObjects(Scene& scene,
                                  const std::function<void(AdsConfigManager&)>& configure = {});

// The runner's start of the ads: the remote values in force until the remote configuration is
// wired in, the application-state notification, and the ads object in the persistent scene.
AdsConfigManager* StartAds();

}  // namespace peekaro
