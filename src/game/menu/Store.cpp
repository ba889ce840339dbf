/*
 * Sells three power-ups, each for coins or for watching a rewarded video. The public Buy methods
 * only pick the type and pass it to BuyWithCoins or BuyWithAds, which add one to the counter in
 * SaveSystem and refresh that power-up's line. A coin purchase also lowers the balance and
 * announces it through MainMenuManager and onCoinsChanged.
 */
#include "game/menu/Store.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/menu/MainMenuManager.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

Routine Store::Initialize() {
    Close();
    co_await NextFrame();
}

void Store::Open() {
    // The counts are reread on each opening, before the panel shows, since they may have changed
    // while it was closed.
    RefreshCountLine(PowerUpType::Magnifier);
    RefreshCountLine(PowerUpType::Compass);
    RefreshCountLine(PowerUpType::HourGlass);
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void Store::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

ui::Text* Store::CountLine(PowerUpType powerUp) const {
    switch (powerUp) {
        case PowerUpType::Magnifier:
            return remainingMagnifierTxt.get();
        case PowerUpType::Compass:
            return remainingCompassTxt.get();
        case PowerUpType::HourGlass:
            return remainingHourGlassTxt.get();
    }
    // Reached only by a value outside the three cases; RefreshCountLine then skips the update, as
    // it does for an empty reference.
    return nullptr;
}

void Store::RefreshCountLine(PowerUpType powerUp) {
    if (ui::Text* line = CountLine(powerUp))
        line->SetText("Remaining: " + std::to_string(SaveSystem::GetPowerUpCounter(powerUp, 0)));
}

void Store::BuyWithCoins(PowerUpType powerUp, int price) {
    const int balance = SaveSystem::TotalCoins();
    // An exact match is enough: 500 coins buy an item priced 500 and leave 0, while 499 leave
    // everything unchanged.
    if (balance < price) return;
    // Balance and counter are both saved before anyone is notified, because the menu's listener
    // reads the balance from SaveSystem.
    SaveSystem::TotalCoins(balance - price);
    SaveSystem::SetPowerUpCounter(powerUp, SaveSystem::GetPowerUpCounter(powerUp, 0) + 1);
    if (MainMenuManager* menu = MainMenuManager::Instance.get()) menu->UpdateAllPanelsCoins();
    onCoinsChanged.Invoke();
    RefreshCountLine(powerUp);
}

void Store::BuyWithAds(PowerUpType powerUp) {
    if (!Orvo_AdsManager::IsRewardedVideoAvailable()) {
        if (SceneObject* notice = noVideoAvailObj.get()) notice->SetActive(true);
        return;
    }
    // The video finishes later, when this panel may be gone, so the callback holds a Ref and
    // checks it instead of using this.
    Ref<Store> self(this);
    Orvo_AdsManager::ShowRewardedVideo([self, powerUp] {
        log::Info("OnRewardedVideoAdComplete");
        // The reward is saved whether or not the panel still exists; only the text refresh depends
        // on it. The balance does not change, so no coin event is sent.
        SaveSystem::SetPowerUpCounter(powerUp, SaveSystem::GetPowerUpCounter(powerUp, 0) + 1);
        if (Store* store = self.get()) store->RefreshCountLine(powerUp);
    });
}

void Store::BuyMagnifierWithCoins(int32_t _coins) {
    // The argument is the price to charge, supplied by the caller; one unit is bought per call.
    BuyWithCoins(PowerUpType::Magnifier, _coins);
}
void Store::BuyCompassWithCoins(int32_t _coins) {
    BuyWithCoins(PowerUpType::Compass, _coins);
}
void Store::BuyHourGlassWithCoins(int32_t _coins) {
    BuyWithCoins(PowerUpType::HourGlass, _coins);
}
void Store::BuyMagnifierWithAds() {
    BuyWithAds(PowerUpType::Magnifier);
}
void Store::BuyCompassWithAds() {
    BuyWithAds(PowerUpType::Compass);
}
void Store::BuyHourGlassWithAds() {
    BuyWithAds(PowerUpType::HourGlass);
}

PEEKARO_COMPONENT_TYPE(Store, [](auto& t) {
    t.Field("panelObj", &Store::panelObj)
        .Field("remainingMagnifierTxt", &Store::remainingMagnifierTxt)
        .Field("remainingCompassTxt", &Store::remainingCompassTxt)
        .Field("remainingHourGlassTxt", &Store::remainingHourGlassTxt)
        .Field("noVideoAvailObj", &Store::noVideoAvailObj)
        .Field("onCoinsChanged", &Store::onCoinsChanged)
        .Operation("Open", &Store::Open)
        .Operation("Close", &Store::Close)
        .Operation("BuyMagnifierWithCoins", &Store::BuyMagnifierWithCoins)
        .Operation("BuyCompassWithCoins", &Store::BuyCompassWithCoins)
        .Operation("BuyHourGlassWithCoins", &Store::BuyHourGlassWithCoins)
        .Operation("BuyMagnifierWithAds", &Store::BuyMagnifierWithAds)
        .Operation("BuyCompassWithAds", &Store::BuyCompassWithAds)
        .Operation("BuyHourGlassWithAds", &Store::BuyHourGlassWithAds);
});

}  // namespace peekaro
