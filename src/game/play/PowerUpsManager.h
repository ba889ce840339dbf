#pragma once
// The gameplay scene's access to the power-up counts. The store holds the only copy; this
// supplies the default for a player who never had any, notifies the scene after each change it
// makes, and adds the daily gift.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/common/GameTypes.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

class PowerUpsManager : public Component {
  public:
    const char* TypeName() const override { return "PowerUpsManager"; }

    static Ref<PowerUpsManager> Instance;

    std::vector<PowerUpType> powerUpTypesList;
    GameEvent onPowerUpValueChange;
    int32_t defaultPowerUpValues = SaveSystem::StartingPowerUpCount;

    void Awake() override;
    void OnEnable() override;

    int GetPowerUpCounter(PowerUpType powerUpType) const;
    void SetPowerUpCounter(PowerUpType powerUpType, int amount);
    // One of each listed power-up per whole day elapsed.
    void PowersIncreament(int count);
    void InitializePowerUpCounter();
    // Spends one, never going below zero.
    void SpendOne(PowerUpType powerUpType);

  private:
    Routine FirstEnable();
    Routine InitializePowerUpCounterRoutine();
    bool subscribed_ = false;
};

}  // namespace peekaro
