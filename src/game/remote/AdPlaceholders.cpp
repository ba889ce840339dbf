/*
 * Gives each advertising placeholder its text key and lists the placeholders for code that has to
 * walk the whole enumeration. RegisterGameRemote uses the two together, taking members from the
 * array and asking for the name of each one. RemoteConfigManager uses only the names, to build its
 * lookup keys. The switch and the array are separate hand-kept lists, so a new member has to be
 * added to both.
 */
#include "game/remote/AdPlaceholders.h"

namespace peekaro {

// The view points at a string literal, so it stays valid for the whole run and callers may keep
// it. Changing a spelling here changes the key used for both the remote and the cached value, so a
// value cached under the old spelling is no longer found.
std::string_view AdPlaceholderName(AD_Placeholders placeholder) {
    switch (placeholder) {
        case AD_Placeholders::canShowBanner:
            return "canShowBanner";
        case AD_Placeholders::useAdomobBanner:
            return "useAdomobBanner";
        case AD_Placeholders::canShowAppOpen:
            return "canShowAppOpen";
        case AD_Placeholders::useAdmobAppOpen:
            return "useAdmobAppOpen";
        case AD_Placeholders::canShowInterstitial:
            return "canShowInterstitial";
        case AD_Placeholders::useMenuInterstitial:
            return "useMenuInterstitial";
        case AD_Placeholders::useGameplayInterstitial:
            return "useGameplayInterstitial";
        case AD_Placeholders::canShowRewarded:
            return "canShowRewarded";
        case AD_Placeholders::canShowRewardedInterstitial:
            return "canShowRewardedInterstitial";
        case AD_Placeholders::canShowAdoptiveBanner:
            return "canShowAdoptiveBanner";
        case AD_Placeholders::useAdmobAdaptive:
            return "useAdmobAdaptive";
        case AD_Placeholders::hideAllAds:
            return "hideAllAds";
        case AD_Placeholders::interstitialCapTime:
            return "interstitialCapTime";
        case AD_Placeholders::canShowAppOpenOnResume:
            return "canShowAppOpenOnResume";
        case AD_Placeholders::canShowAppOpenOnStart:
            return "canShowAppOpenOnStart";
        case AD_Placeholders::useNoInternetPanel:
            return "useNoInternetPanel";
        case AD_Placeholders::InterstitialAdWithInterval:
            return "InterstitialAdWithInterval";
        case AD_Placeholders::dontTouchTime:
            return "dontTouchTime";
        case AD_Placeholders::MainMenuInterstitial:
            return "MainMenuInterstitial";
        case AD_Placeholders::modeSelectionInterstitial:
            return "modeSelectionInterstitial";
        case AD_Placeholders::levelSelectionInterstitial:
            return "levelSelectionInterstitial";
        case AD_Placeholders::GamePlayInterstitial:
            return "GamePlayInterstitial";
        case AD_Placeholders::tenSecondsAds:
            return "tenSecondsAds";
        case AD_Placeholders::InterstatialAdItemNumber:
            return "InterstatialAdItemNumber";
        case AD_Placeholders::currentVersion:
            return "currentVersion";
    }
    // Reached for a number between or beyond the members, such as 24, which lies in the gap
    // between 23 and 28.
    return "";
}

const std::array<AD_Placeholders, 25>& AllAdPlaceholders() {
    using P = AD_Placeholders;
    // There are 25 entries although the highest value is 28: values 0 to 23 fill the first 24
    // places and currentVersion takes the last. Index 24 therefore holds value 28, so the array
    // must not be indexed by a member's value.
    static const std::array<AD_Placeholders, 25> all = {
        P::canShowBanner,
        P::useAdomobBanner,
        P::canShowAppOpen,
        P::useAdmobAppOpen,
        P::canShowInterstitial,
        P::useMenuInterstitial,
        P::useGameplayInterstitial,
        P::canShowRewarded,
        P::canShowRewardedInterstitial,
        P::canShowAdoptiveBanner,
        P::useAdmobAdaptive,
        P::hideAllAds,
        P::interstitialCapTime,
        P::canShowAppOpenOnResume,
        P::canShowAppOpenOnStart,
        P::useNoInternetPanel,
        P::InterstitialAdWithInterval,
        P::dontTouchTime,
        P::MainMenuInterstitial,
        P::modeSelectionInterstitial,
        P::levelSelectionInterstitial,
        P::GamePlayInterstitial,
        P::tenSecondsAds,
        P::InterstatialAdItemNumber,
        P::currentVersion,
    };
    return all;
}

}  // namespace peekaro
