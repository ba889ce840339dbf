/*
 * Reads and changes the stored power-up counts for the gameplay scene. The first enable subscribes
 * to the day counter and, after a short delay, writes each listed count back. Start-up, gifts and
 * spending all go through SetPowerUpCounter, which stores first and then notifies, so listeners
 * read the new count.
 */
#include "game/play/PowerUpsManager.h"

#include "engine/log/Log.h"
#include "game/save/SaveSystem.h"
#include "game/timers/WorldTimer.h"

namespace peekaro {

Ref<PowerUpsManager> PowerUpsManager::Instance;

void PowerUpsManager::Awake() {
    if (!Instance) Instance = this;
}

void PowerUpsManager::OnEnable() {
    // A second enable must not add another listener, or each day would be gifted twice.
    if (subscribed_) return;
    subscribed_ = true;
    StartRoutine(FirstEnable());
}

Routine PowerUpsManager::FirstEnable() {
    if (WorldTimer::Instance) {
        // The day counter may outlive this scene; a gift after this manager is gone is skipped.
        Ref<PowerUpsManager> self(this);
        WorldTimer::Instance->onMinimumSingleDayComplete.AddListener([self](int32_t days) {
            if (self) self->PowersIncreament(days);
        });
    } else {
        log::Warning("PowerUpsManager: no WorldTimer in the scene; no daily power-up gift");
    }
    co_await Seconds(0.1f);
    InitializePowerUpCounter();
}

void PowerUpsManager::InitializePowerUpCounter() {
    if (!isActiveAndEnabled()) return;
    StartRoutine(InitializePowerUpCounterRoutine());
}

Routine PowerUpsManager::InitializePowerUpCounterRoutine() {
    // Writing the value just read stores the default for a new player and makes listeners refresh.
    for (PowerUpType type : powerUpTypesList) SetPowerUpCounter(type, GetPowerUpCounter(type));
    co_await EndOfFrame();
}

int PowerUpsManager::GetPowerUpCounter(PowerUpType type) const {
    return SaveSystem::GetPowerUpCounter(type, defaultPowerUpValues);
}

void PowerUpsManager::SetPowerUpCounter(PowerUpType type, int amount) {
    SaveSystem::SetPowerUpCounter(type, amount);
    if (onPowerUpValueChange.ListenerCount() > 0) onPowerUpValueChange.Invoke();
}

void PowerUpsManager::PowersIncreament(int count) {
    for (PowerUpType type : powerUpTypesList) {
        // Added in a wider type and clamped: INT32_MAX plus 1 stays INT32_MAX instead of
        // overflowing.
        long long sum = static_cast<long long>(SaveSystem::GetPowerUpCounter(type, 0)) + count;
        SetPowerUpCounter(type, sum > INT32_MAX   ? INT32_MAX
                                : sum < INT32_MIN ? INT32_MIN
                                                  : static_cast<int>(sum));
    }
}

// A count of 3 becomes 2; zero or less becomes 0, and listeners are notified either way.
void PowerUpsManager::SpendOne(PowerUpType type) {
    int count = GetPowerUpCounter(type);
    SetPowerUpCounter(type, count > 0 ? count - 1 : 0);
}

}  // namespace peekaro
