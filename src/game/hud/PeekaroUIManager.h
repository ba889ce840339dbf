#pragma once
// The gameplay scene's interface manager: item list, found counter, inventory flights, coins,
// misses, power-up buttons, completion flow and panels.
//
// The play subsystem (game_play) calls the operations below while game_hud builds on game_play;
// they are virtual and `Instance` is inline so that game_play needs no link to game_hud. Keep
// them so when completing the class.
//
// A flight's arrival marks its entry through PeekaroLevel::MarkFoundInItemList(object), not
// through the entry it aimed at when it started: an area unlock may rebuild the list while the
// picture is in the air, and the rebuilt list's restore has then already counted the object.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/hud/ScrollViewItem.h"

namespace peekaro {

class DetectableObject;

class PeekaroUIManager : public Component {
  public:
    const char* TypeName() const override { return "PeekaroUIManager"; }

    static inline Ref<PeekaroUIManager> Instance;

    std::vector<Ref<ScrollViewItem>> scrollViewItemsList;
    int32_t totalItemsCollected = 0;
    int32_t totalItemsAvailableToCollect = 0;

    // Item list and inventory.
    virtual Routine SetItemsInTheScroller();
    virtual void UpdateTotlItemsCounterTxt();
    virtual Routine ObjectDetected(Ref<DetectableObject> detectableObject);
    virtual Routine CoinsDetected(Ref<DetectableObject> detectableObject);
    virtual Routine ClickMissed(Vec2 clickPosition);
    // Navigation arrow.
    virtual Routine SpawnArrowHelpUserNavigateTheObject(Ref<DetectableObject> detectableObject);
    // Panels and completion.
    virtual void OpenUnlockNewAreaPanel();
    virtual void LevelCompleted();
};

}  // namespace peekaro
