#pragma once
// Ad configuration and slot states shared by the ads facade and its two back-ends.

namespace peekaro {

enum class AdsType { TestAds = 0, LiveAds = 1 };

// The state of one ad slot: of the ad network back-end (AdsViewState) and of the mediation
// back-end (AdViewState).
enum class AdsViewState { Idle = 0, IsLoading = 1, IsLoaded = 2, IsShowing = 3 };
enum class AdViewState { Idle = 0, IsLoading = 1, IsLoaded = 2, IsShowing = 3 };

enum class BannerPositions {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    Center = 3,
    BottomCenter = 4,
    BottomLeft = 5,
    BottomRight = 6
};

// The screens that may show an interstitial when they are entered.
enum class screenName { mainMenu = 0, modeSelection = 1, levelSelection = 2, gamePlay = 3 };

const char* StateName(AdsViewState state);
const char* StateName(AdViewState state);

}  // namespace peekaro
