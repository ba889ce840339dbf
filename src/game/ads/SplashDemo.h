#pragma once
// The ad test screen: each of its buttons calls one operation of the ads facade, so every format
// can be tried by hand. Reward and skip actions only log.

#include "engine/core/Component.h"

namespace peekaro {

class SplashDemo : public Component {
  public:
    const char* TypeName() const override { return "SplashDemo"; }

    void ShowBanner();
    void HideBanner();
    void ShowAdaptiveBanner();
    void HideAdaptive();
    void ShowInterstitial();
    void ShowRewaredVideo();
    void ShowRewardedInterstitial();
    void ShowAppOpen();
    void initFireBaseManullay();
    // Opens the mediation SDK's debugger screen.
    void ShowMediationDebugger();
};

}  // namespace peekaro
