#pragma once
// Placed on each screen that may show an interstitial when it is entered. When its screen
// starts it asks the facade for that screen's interstitial; while it lives it runs the idle ad:
// after dontTouchTime seconds without a touch a three-second countdown is shown and then an
// interstitial. Both are switched by remote flags; the stored "Paused" suspends the idle ad.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsEnums.h"

namespace peekaro {

class ScreenAdsHandler : public Component {
  public:
    const char* TypeName() const override { return "ScreenAdsHandler"; }

    ::peekaro::screenName screenName = ::peekaro::screenName::mainMenu;
    int32_t dontTouchTime = 10;
    Ref<ui::Text> timerText;
    RoutineHandle updateCorotine;

    void NextBtnOnLevelSelection();
    void BackBtnOnLevelSelection();
    void PauseGameTenSecAd();
    void resumeTenSecAds();
    void playerInterstaitial();
    // The screen start, also run again by the two buttons above.
    void ScreenStart();
    bool started() const { return started_; }

    void Start() override;
    void Update() override;

  private:
    Routine IdleRoutine();
    Routine RememberFirstOpen();
    void StopIdle();
    void HideTimerText();
    static bool IdleAdsOn();
    bool started_ = false;
};

}  // namespace peekaro
