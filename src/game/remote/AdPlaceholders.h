#pragma once
// The names of the remote variables that steer advertising. Each name is at once the variable's
// remote key and its cache key in the store, so the members are spelled exactly as stored.

#include <array>
#include <string_view>

namespace peekaro {

enum class AD_Placeholders {
    canShowBanner = 0,
    useAdomobBanner = 1,
    canShowAppOpen = 2,
    useAdmobAppOpen = 3,
    canShowInterstitial = 4,
    useMenuInterstitial = 5,
    useGameplayInterstitial = 6,
    canShowRewarded = 7,
    canShowRewardedInterstitial = 8,
    canShowAdoptiveBanner = 9,
    useAdmobAdaptive = 10,
    hideAllAds = 11,
    interstitialCapTime = 12,
    canShowAppOpenOnResume = 13,
    canShowAppOpenOnStart = 14,
    useNoInternetPanel = 15,
    InterstitialAdWithInterval = 16,
    dontTouchTime = 17,
    MainMenuInterstitial = 18,
    modeSelectionInterstitial = 19,
    levelSelectionInterstitial = 20,
    GamePlayInterstitial = 21,
    tenSecondsAds = 22,
    InterstatialAdItemNumber = 23,
    currentVersion = 28,
};

// The member's name, or "" for a number that names no member.
std::string_view AdPlaceholderName(AD_Placeholders placeholder);

// Every member, in the enumeration's order.
const std::array<AD_Placeholders, 25>& AllAdPlaceholders();

}  // namespace peekaro
