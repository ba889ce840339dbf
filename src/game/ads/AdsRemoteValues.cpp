/*
 * Routes the ads' reads and overrides of remote values through one replaceable set of hooks. The
 * readers fetch the current set, ask it whether a manager exists, and only then call the specific
 * hook, falling back to false, 0 or no action. The second half supplies a set backed by an
 * in-memory table, which Install fills from stored preferences or built-in defaults before it
 * replaces the hooks. That table is shared by the installed hooks and Set, so a change through
 * either shows at the next read.
 */
#include "game/ads/AdsRemoteValues.h"

#include <map>
#include <string>

#include "engine/storage/Prefs.h"

namespace peekaro {

// Filled on first use, so readers work without any earlier Install; the reference lets Install and
// Clear replace the set in place.
AdsRemoteValues::Hooks& AdsRemoteValues::Current() {
    static Hooks hooks = ManagerHooks();
    return hooks;
}

void AdsRemoteValues::Install(Hooks hooks) {
    Current() = std::move(hooks);
}

void AdsRemoteValues::Clear() {
    Current() = ManagerHooks();
}

bool AdsRemoteValues::HasManager() {
    const Hooks& h = Current();
    // An unset hook counts as no manager, which lets a partly filled set be installed without
    // calling an empty function.
    return h.hasManager && h.hasManager();
}

bool AdsRemoteValues::GetBool(AD_Placeholders placeholder) {
    const Hooks& h = Current();
    return HasManager() && h.getBool && h.getBool(placeholder);
}

int32_t AdsRemoteValues::GetInt(AD_Placeholders placeholder) {
    const Hooks& h = Current();
    return (HasManager() && h.getInt) ? h.getInt(placeholder) : 0;
}

void AdsRemoteValues::SetCustomBoolPlaceholder(AD_Placeholders placeholder, bool value) {
    const Hooks& h = Current();
    if (HasManager() && h.setCustomBool) h.setCustomBool(placeholder, value);
}

bool AdsRemoteValues::IsInitialized() {
    const Hooks& h = Current();
    return HasManager() && h.isInitialized && h.isInitialized();
}

void AdsRemoteValues::StartInitialization() {
    const Hooks& h = Current();
    if (HasManager() && h.startInitialization) h.startInitialization();
}

namespace {

// Install seeds only these entries. A placeholder left out reads as 0 from the table, even where
// DefaultValue would give 1, so a new one belongs here too.
constexpr AD_Placeholders kAll[] = {
    AD_Placeholders::canShowBanner,
    AD_Placeholders::useAdomobBanner,
    AD_Placeholders::canShowAppOpen,
    AD_Placeholders::useAdmobAppOpen,
    AD_Placeholders::canShowInterstitial,
    AD_Placeholders::useMenuInterstitial,
    AD_Placeholders::useGameplayInterstitial,
    AD_Placeholders::canShowRewarded,
    AD_Placeholders::canShowRewardedInterstitial,
    AD_Placeholders::canShowAdoptiveBanner,
    AD_Placeholders::useAdmobAdaptive,
    AD_Placeholders::hideAllAds,
    AD_Placeholders::interstitialCapTime,
    AD_Placeholders::canShowAppOpenOnResume,
    AD_Placeholders::canShowAppOpenOnStart,
    AD_Placeholders::useNoInternetPanel,
    AD_Placeholders::InterstitialAdWithInterval,
    AD_Placeholders::dontTouchTime,
    AD_Placeholders::MainMenuInterstitial,
    AD_Placeholders::modeSelectionInterstitial,
    AD_Placeholders::levelSelectionInterstitial,
    AD_Placeholders::GamePlayInterstitial,
    AD_Placeholders::tenSecondsAds,
    AD_Placeholders::InterstatialAdItemNumber,
    AD_Placeholders::currentVersion,
};

std::map<AD_Placeholders, int32_t>& Table() {
    static std::map<AD_Placeholders, int32_t> table;
    return table;
}

}  // namespace

int32_t AdsRemoteDefaults::DefaultValue(AD_Placeholders p) {
    switch (p) {
        case AD_Placeholders::hideAllAds:
        case AD_Placeholders::useAdomobBanner:
        case AD_Placeholders::useAdmobAdaptive:
        case AD_Placeholders::canShowAppOpenOnStart:
        case AD_Placeholders::useNoInternetPanel:
        // An ad after ten seconds without a touch annoys more than it earns; off unless the
        // remote configuration turns it on.
        case AD_Placeholders::tenSecondsAds:
        case AD_Placeholders::GamePlayInterstitial:
        case AD_Placeholders::currentVersion:
            return 0;
        case AD_Placeholders::interstitialCapTime:
            return 30;
        case AD_Placeholders::InterstitialAdWithInterval:
            return 60;
        case AD_Placeholders::dontTouchTime:
            return 10;
        case AD_Placeholders::InterstatialAdItemNumber:
            return 7;
        default:
            return 1;  // the flags whose names begin with canShow or use..., and the placements
    }
}

void AdsRemoteDefaults::Install() {
    auto& table = Table();
    // Drops values made by Set, so a repeated install starts again from the store.
    table.clear();
    for (AD_Placeholders p : kAll) {
        const std::string key(AdPlaceholderName(p));
        // The stored value wins: with 45 cached for interstitialCapTime the table gets 45,
        // otherwise the default 30.
        table[p] = Prefs::GetInt(key, DefaultValue(p));
    }
    AdsRemoteValues::Hooks hooks;
    hooks.hasManager = [] { return true; };
    hooks.getBool = [](AD_Placeholders p) { return Table()[p] != 0; };
    hooks.getInt = [](AD_Placeholders p) { return Table()[p]; };
    hooks.setCustomBool = [](AD_Placeholders p, bool v) {
        // Written to the store as well as the table, so the next Install reads the override back.
        Prefs::SetInt(AdPlaceholderName(p), v ? 1 : 0);
        Table()[p] = v ? 1 : 0;
    };
    hooks.isInitialized = [] { return true; };
    hooks.startInitialization = [] {};
    AdsRemoteValues::Install(std::move(hooks));
}

void AdsRemoteDefaults::Set(AD_Placeholders placeholder, int32_t value) {
    Table()[placeholder] = value;
}

}  // namespace peekaro
