/*
 * Runs the interstitial timer as two routines. StartAfterDelay settles the level view, item count
 * and interval once, then hands over to TimerLoop, which runs without an end of its own. The loop
 * raises the event and clears the counts only after CheckIfShowInterstitialAd agrees; a refusal
 * keeps them, so the advertisement stays due.
 */
#include "game/timers/TimerBasedFunctionInvoker.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/ads/AdsAnalytics.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"

namespace peekaro {

namespace {
using P = AD_Placeholders;
}  // namespace

void TimerBasedFunctionInvoker::Start() {
    StartRoutine(StartAfterDelay());
}

Routine TimerBasedFunctionInvoker::StartAfterDelay() {
    co_await Seconds(2.0f);
    if (findLevel) level_ = findLevel();
    // Without a remote manager the registered or default item count stays in force.
    if (AdsRemoteValues::HasManager())
        itemsNeeded = AdsRemoteValues::GetInt(P::InterstatialAdItemNumber);
    // The key is written after the first advertisement is raised, so a player who leaves before
    // that is still treated as new next time.
    if (!Prefs::HasKey("FirstGamePlayAd")) firstTimeAdBool = true;
    const int32_t remote =
        AdsRemoteValues::HasManager() ? AdsRemoteValues::GetInt(P::InterstitialAdWithInterval) : -1;
    // -1 counts as no remote value. Offline or without one, the interval last stored is used, or
    // the component's own if none was stored.
    if (Orvo_AdsManager::IsInternetAvailable() && AdsRemoteValues::HasManager() && remote != -1) {
        intervalsInSeconds = remote;
        // Remote values under 10 do not reach the timer: with a remote 5 and a current 60, the
        // interval stays 60 and 60 is stored.
        if (remote >= 10) timeIntervalInSeconds = remote;
        Prefs::SetInt("timeIntervalInSeconds", timeIntervalInSeconds);
    } else {
        timeIntervalInSeconds = Prefs::GetInt("timeIntervalInSeconds", timeIntervalInSeconds);
    }
    // Applied after the store is written, so the test interval is not kept for later runs.
    if (isTesting) timeIntervalInSeconds = timeIntervalInSecondsTestValue;
    StartRoutine(TimerLoop());
}

Routine TimerBasedFunctionInvoker::TimerLoop() {
    while (true) {
        co_await Seconds(1.0f);
        // Counts turns of the loop, not measured time; the waits for a frame's end and the
        // five-second pause below are not added.
        ++currentTime;
        const int32_t c = level_ && level_->totalItemsCollectedInSection
                              ? level_->totalItemsCollectedInSection()
                              : 0;
        const int32_t n = itemsNeeded;
        const int32_t i = timeIntervalInSeconds;
        // With 7 items and 60 s, seven objects at 30 s must wait until 60 s for the first
        // advertisement, while a later one is due at 30 s.
        const bool due =
            firstTimeAdBool ? (c >= n && currentTime >= i) : (c >= n || currentTime >= i);
        if (due) {
            if (CheckIfShowInterstitialAd()) {
                ShowNotice();
                // Gives the notice a frame before the listeners run.
                co_await NextFrame();
                if (!AdsAnalytics::Event("peekaro_interstitial", "peekaro_interstitial", "start"))
                    log::Warning("peekaro_interstitial: the analytics facade is absent");
                funcToCallAfterNSeconds.Invoke();
                currentTime = 0;
                if (level_ && level_->resetItemsCollectedInSection)
                    level_->resetItemsCollectedInSection();
                if (firstTimeAdBool) {
                    firstTimeAdBool = false;
                    Prefs::SetInt("FirstGamePlayAd", 1);
                }
            } else {
                // Holds off the next try, so a missing connection or advertisement is not checked
                // and logged each second.
                co_await Seconds(5.0f);
            }
        }
        co_await EndOfFrame();
    }
}

bool TimerBasedFunctionInvoker::CheckIfShowInterstitialAd() {
    if (!Orvo_AdsManager::IsInternetAvailable()) {
        log::Info("InterNetNotAvailable = false");
        return false;
    }
    // The remote switch can only forbid: with no manager it is skipped and the loaded check
    // decides.
    if (AdsRemoteValues::HasManager() && !AdsRemoteValues::GetBool(P::useGameplayInterstitial)) {
        log::Info("AdsRemoteConfigManager.Instance.CanShowInterstitialAd == False");
        return false;
    }
    if (Orvo_AdsManager::IsInterstitialLoaded()) return true;
    log::Info("IsInterstitialLoaded = false");
    return false;
}

void TimerBasedFunctionInvoker::ShowNotice() {
    if (SceneObject* panel = panelPopUpWithTimerObj.get()) panel->SetActive(true);
    ui::Text* text = contentText.get();
    if (!text) return;
    text->sceneObject()->SetActive(true);
    // Without a level view the notice shows 0 and the wording for a new area.
    const int k =
        level_ && level_->itemsLeftToUnlockNewArea ? level_->itemsLeftToUnlockNewArea() : 0;
    const bool last = level_ && level_->inLastSearchArea && level_->inLastSearchArea();
    text->SetText(last ? fmt::format("Only {0} Items left to be found to unlock next Level.", k)
                       : fmt::format("Only {0} Items left to be found to unlock new Area.", k));
}

}  // namespace peekaro

#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

// currentTime, firstTimeAdBool and findLevel are not registered: the first two are run state, and
// findLevel must be set in code within two seconds of Start.
PEEKARO_COMPONENT_TYPE(TimerBasedFunctionInvoker, [](auto& t) {
    t.Field("funcToCallAfterNSeconds", &TimerBasedFunctionInvoker::funcToCallAfterNSeconds)
        .Field("timeIntervalInSeconds", &TimerBasedFunctionInvoker::timeIntervalInSeconds)
        .Field("panelPopUpWithTimerObj", &TimerBasedFunctionInvoker::panelPopUpWithTimerObj)
        .Field("contentText", &TimerBasedFunctionInvoker::contentText)
        .Field("isTesting", &TimerBasedFunctionInvoker::isTesting)
        .Field("timeIntervalInSecondsTestValue",
               &TimerBasedFunctionInvoker::timeIntervalInSecondsTestValue)
        .Field("itemsNeeded", &TimerBasedFunctionInvoker::itemsNeeded);
});

}  // namespace peekaro
