#pragma once
// A findable object of a level scene, coins included (a coin is tagged "Coin"). A collected
// object is recognised everywhere by its scene object being inactive.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/common/GameTypes.h"

namespace peekaro {

class DetectableObject : public Component {
  public:
    const char* TypeName() const override { return "DetectableObject"; }

    AchievementType achievementType = AchievementType::None;
    int32_t uniqueIndex = 0;
    int32_t scrollViewIndex = 0;
    Ref<Transform> circleImage;
    // Replaced by the magnifier and the compass with their own completion.
    GameEvent onCollectionComplete;
    bool isCollected = false;
    // The item-list build in which this find was last marked on its entry (0: none).
    uint64_t countedInItemList = 0;

    // The pulsing highlight ring of the magnifier and the tutorial.
    void AnimateForSearching();
    // Records the find in the stored state and deactivates the object.
    void Collected();
    // Replaces every run-time handler of onCollectionComplete with `fn` (may be empty).
    void SetCollectionComplete(std::function<void()> fn);

    void OnDisable() override;

    bool IsCoin() const;
};

}  // namespace peekaro
