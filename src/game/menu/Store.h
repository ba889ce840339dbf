#pragma once
// The store panel: sells the three power-ups for coins or a rewarded video. One copy in the main
// menu, one in the gameplay scene, where the gameplay interface opens and closes it.
//
// The gameplay interface calls Open and Close without linking game_menu: the operations are
// virtual. Keep them so when completing the class.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace peekaro {

class Store : public Component {
  public:
    const char* TypeName() const override { return "Store"; }

    Ref<SceneObject> panelObj;
    Ref<ui::Text> remainingMagnifierTxt;
    Ref<ui::Text> remainingCompassTxt;
    Ref<ui::Text> remainingHourGlassTxt;
    Ref<SceneObject> noVideoAvailObj;

    virtual Routine Initialize();
    virtual void Open();
    virtual void Close();
    virtual void BuyMagnifierWithCoins(int32_t _coins);
    virtual void BuyCompassWithCoins(int32_t _coins);
    virtual void BuyHourGlassWithCoins(int32_t _coins);
    virtual void BuyMagnifierWithAds();
    virtual void BuyCompassWithAds();
    virtual void BuyHourGlassWithAds();
};

}  // namespace peekaro
