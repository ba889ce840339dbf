#pragma once
// The store panel: the three power-ups one at a time, for coins or for a rewarded video, each
// with a "Remaining: N" line. One copy in the main menu, one in the gameplay scene, where the
// gameplay interface opens and closes it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class Store : public Component {
  public:
    const char* TypeName() const override { return "Store"; }

    Ref<SceneObject> panelObj;
    Ref<ui::Text> remainingMagnifierTxt;
    Ref<ui::Text> remainingCompassTxt;
    Ref<ui::Text> remainingHourGlassTxt;
    Ref<SceneObject> noVideoAvailObj;

    // Raised after every coin purchase, in whichever scene the store is, so a coin display
    // there (the gameplay top bar) can refresh; the main menu's own event is raised as well.
    GameEvent onCoinsChanged;

    // Closes the panel and waits one frame.
    Routine Initialize();
    // Refreshes the three count lines, then shows the panel.
    void Open();
    void Close();

    void BuyMagnifierWithCoins(int32_t _coins);
    void BuyCompassWithCoins(int32_t _coins);
    void BuyHourGlassWithCoins(int32_t _coins);
    void BuyMagnifierWithAds();
    void BuyCompassWithAds();
    void BuyHourGlassWithAds();

    void BuyWithCoins(PowerUpType powerUp, int price);
    void BuyWithAds(PowerUpType powerUp);
    void RefreshCountLine(PowerUpType powerUp);

  private:
    ui::Text* CountLine(PowerUpType powerUp) const;
};

}  // namespace peekaro
