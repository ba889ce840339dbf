/*
 * Says which value type each placeholder carries and builds the default table to match. The five
 * placeholders given IntegerType in the switch are the same five built with number() below, and
 * the rest are Boolean. A change of type has to be made in both places.
 */
#include "game/remote/RemoteConfigVariable.h"

namespace peekaro {

RemoteConfigVariableType ExpectedVariableType(AD_Placeholders placeholder) {
    switch (placeholder) {
        case AD_Placeholders::interstitialCapTime:
        case AD_Placeholders::InterstitialAdWithInterval:
        case AD_Placeholders::dontTouchTime:
        case AD_Placeholders::InterstatialAdItemNumber:
        case AD_Placeholders::currentVersion:
            return RemoteConfigVariableType::IntegerType;
        // A new placeholder counts as Boolean until it is given a case above.
        default:
            return RemoteConfigVariableType::BoolType;
    }
}

std::vector<RemoteConfigVariable> DefaultRemoteConfigVariables() {
    using P = AD_Placeholders;
    auto flag = [](P p, bool value) {
        RemoteConfigVariable v;
        v.placeholderName = p;
        v.variableType = RemoteConfigVariableType::BoolType;
        v.boolValue = value;
        return v;
    };
    auto number = [](P p, int32_t value) {
        RemoteConfigVariable v;
        v.placeholderName = p;
        v.variableType = RemoteConfigVariableType::IntegerType;
        // A new record starts with boolValue true, so it is cleared here; otherwise a Boolean read
        // of a numeric entry would report it as on.
        v.boolValue = false;
        v.integerValue = value;
        return v;
    };
    // The entries follow the order of AllAdPlaceholders, but RemoteConfigManager finds them by
    // placeholderName, so lookup does not depend on position.
    return {
        flag(P::canShowBanner, true),
        flag(P::useAdomobBanner, false),
        flag(P::canShowAppOpen, true),
        flag(P::useAdmobAppOpen, true),
        flag(P::canShowInterstitial, true),
        flag(P::useMenuInterstitial, true),
        flag(P::useGameplayInterstitial, true),
        flag(P::canShowRewarded, true),
        flag(P::canShowRewardedInterstitial, true),
        flag(P::canShowAdoptiveBanner, true),
        flag(P::useAdmobAdaptive, false),
        flag(P::hideAllAds, false),
        number(P::interstitialCapTime, 30),
        flag(P::canShowAppOpenOnResume, true),
        flag(P::canShowAppOpenOnStart, false),
        flag(P::useNoInternetPanel, true),
        number(P::InterstitialAdWithInterval, 90),
        number(P::dontTouchTime, 30),
        flag(P::MainMenuInterstitial, true),
        flag(P::modeSelectionInterstitial, true),
        flag(P::levelSelectionInterstitial, true),
        flag(P::GamePlayInterstitial, false),
        flag(P::tenSecondsAds, false),
        number(P::InterstatialAdItemNumber, 10),
        number(P::currentVersion, 1),
    };
}

}  // namespace peekaro
