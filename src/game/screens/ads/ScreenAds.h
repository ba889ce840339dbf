#pragma once
// The ads of the game's screens: the screen-entry and idle interstitials of the main menu, its
// premium level list and the gameplay screen, the gameplay interstitial timer with its notice,
// and the room the bars and lists leave for a banner.

#include "engine/core/Scene.h"

namespace peekaro {

class ScreenAdsHandler;
class TimerBasedFunctionInvoker;

// The main menu's handler (and the premium list's), and banner room for its bars and list.
ScreenAdsHandler* AddMenuScreenAds(Scene& scene);

// Adds the gameplay screen's part "Ads": its screen handler and the interstitial timer.
void AddGameplayScreenAdsPart();

}  // namespace peekaro
