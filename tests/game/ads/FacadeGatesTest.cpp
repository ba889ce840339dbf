// The facade's gates in their order for every operation, its routing to the two back-ends and
// the position mapping of the configuration.
#include "game/ads/AdsFixture.h"

namespace peekaro::testing {
namespace {

// Every line the facade itself writes.
const char* const kFacadeLines[] = {
    "NO Banner Ads Or Instance Found",
    "No Banner Ads To Show",
    "No Banner Ads to Hide",
    "NO Banner Ads to Hide Or Instance Found",
    "Ads Instance Not Found! Interstitial Not Available",
    "Ads Instance Not Found!",
    "LoadRWD_By_RInter_Not_to_Show_Rwd",
    "showappopenCallorvo",
};

// Cases fill this by position. The two bools stand side by side, so swapping them compiles and
// silently tests another gate. `flags` holds only the differences from the fixture's defaults, and
// `name` becomes part of the test's name, so it must be unique and made of letters and digits.
struct GateCase {
    const char* name;
    std::function<void()> op;
    bool online = true;
    bool remotePresent = true;
    std::map<P, int32_t> flags;
    const char* expected;  // the one facade line written, or null for none
};

// The parameter is an index into Cases(). No test here calls BuildAds, so an operation that passes
// all its gates ends at a missing back-end, and the line written there, or the silence, shows how
// far it got.
class FacadeGates : public AdsTest, public ::testing::WithParamInterface<int> {};

// Several cases fail two gates at once to prove their order. ShowBannerOffline also turns
// canShowBanner off: were the flag tested before the connection, "No Banner Ads To Show" would
// appear, but the case expects silence. A new case for a gate that stops silently should likewise
// set up a later gate or a missing back-end that would write a line.
std::vector<GateCase> Cases() {
    using O = Orvo_AdsManager;
    // With hideAllAds set as well as canShowBanner off the call is silent, so hideAllAds is tested
    // before the flag that writes a line.
    auto showBanner = [] { O::ShowBanner(); };
    auto hideBanner = [] { O::HideBanner(); };
    auto showLarge = [] { O::ShowAdaptiveBanner(); };
    // The two back-ends differ when missing: mediation's absence is logged, while with
    // useAdmobAdaptive set the same call writes nothing.
    auto hideLarge = [] { O::HideAdaptiveBanner(); };
    // This placement's own flag decides the route. With MainMenuInterstitial at 0 the call turns
    // to the banner instead, which shows as the banner's missing-instance line, and hideAllAds
    // silences that too.
    auto inter = [] { O::ShowInterstitial(P::MainMenuInterstitial, false); };
    auto rewarded = [] {
        // Fails the test from inside the callback, so a reward given on any path is caught even
        // when the log lines match.
        O::ShowRewardedVideo([] { ADD_FAILURE() << "no reward without an ad"; });
    };
    // Runs offline and without a remote manager and still expects the missing-instance line, since
    // neither condition stops this call. The null callbacks also check that it gets there without
    // needing them.
    auto rewardedInter = [] { O::ShowRewardedInterstitial(nullptr, nullptr, nullptr); };
    // Silent when offline but logged when the remote manager is absent, so the line is written
    // after the connection gate and before any gate on the remote values.
    auto appOpen = [] { O::ShowAppOpen(); };
    // Unlike ShowBanner, this reaches the missing back-end even when offline; the remote manager
    // and canShowBanner still stop it silently.
    auto startRequest = [] { O::StartRequestAds(); };
    return {
        // ShowBanner: connection, remote manager, hideAllAds, canShowBanner, then the back-end.
        {"ShowBannerOffline", showBanner, false, true, {{P::canShowBanner, 0}}, nullptr},
        {"ShowBannerNoRemote", showBanner, true, false, {}, nullptr},
        {"ShowBannerHideAll",
         showBanner,
         true,
         true,
         {{P::hideAllAds, 1}, {P::canShowBanner, 0}},
         nullptr},
        {"ShowBannerFlagOff",
         showBanner,
         true,
         true,
         {{P::canShowBanner, 0}},
         "No Banner Ads To Show"},
        {"ShowBannerNoMediation", showBanner, true, true, {}, "NO Banner Ads Or Instance Found"},
        {"ShowBannerNoAdNetwork",
         showBanner,
         true,
         true,
         {{P::useAdomobBanner, 1}},
         "NO Banner Ads Or Instance Found"},
        {"StartRequestAdsNoRemote", startRequest, true, false, {}, nullptr},
        {"StartRequestAdsFlagOff", startRequest, true, true, {{P::canShowBanner, 0}}, nullptr},
        {"StartRequestAdsOffline",
         startRequest,
         false,
         true,
         {},
         "NO Banner Ads Or Instance Found"},
        // HideBanner has no connection gate.
        {"HideBannerOfflineFlagOff",
         hideBanner,
         false,
         true,
         {{P::canShowBanner, 0}},
         "No Banner Ads to Hide"},
        {"HideBannerNoRemote", hideBanner, true, false, {}, nullptr},
        {"HideBannerNoBackEnd",
         hideBanner,
         false,
         true,
         {},
         "NO Banner Ads to Hide Or Instance Found"},
        {"ShowLargeOffline", showLarge, false, true, {{P::canShowAdoptiveBanner, 0}}, nullptr},
        {"ShowLargeHideAll",
         showLarge,
         true,
         true,
         {{P::hideAllAds, 1}, {P::canShowAdoptiveBanner, 0}},
         nullptr},
        {"ShowLargeFlagOff",
         showLarge,
         true,
         true,
         {{P::canShowAdoptiveBanner, 0}},
         "No Banner Ads To Show"},
        {"ShowLargeNoMediation", showLarge, true, true, {}, "NO Banner Ads Or Instance Found"},
        {"ShowLargeNoAdNetwork", showLarge, true, true, {{P::useAdmobAdaptive, 1}}, nullptr},
        {"HideLargeFlagOff",
         hideLarge,
         false,
         true,
         {{P::canShowAdoptiveBanner, 0}},
         "No Banner Ads to Hide"},
        {"HideLargeNoMediation",
         hideLarge,
         false,
         true,
         {},
         "NO Banner Ads to Hide Or Instance Found"},
        {"HideLargeNoAdNetwork", hideLarge, true, true, {{P::useAdmobAdaptive, 1}}, nullptr},
        // ShowInterstitial: connection, remote manager, then the placement flag.
        {"InterOffline", inter, false, true, {}, nullptr},
        {"InterNoRemote", inter, true, false, {}, nullptr},
        {"InterNotLoaded",
         inter,
         true,
         true,
         {},
         "Ads Instance Not Found! Interstitial Not Available"},
        {"InterFlagOffShowsTheBanner",
         inter,
         true,
         true,
         {{P::MainMenuInterstitial, 0}},
         "NO Banner Ads Or Instance Found"},
        {"InterFlagOffHideAll",
         inter,
         true,
         true,
         {{P::MainMenuInterstitial, 0}, {P::hideAllAds, 1}},
         nullptr},
        // ShowRewardedVideo: connection, remote manager, canShowRewarded, hideAllAds, back-end.
        {"RewardedOffline", rewarded, false, true, {}, nullptr},
        {"RewardedNoRemote", rewarded, true, false, {}, nullptr},
        {"RewardedFlagOff", rewarded, true, true, {{P::canShowRewarded, 0}}, nullptr},
        {"RewardedHideAll", rewarded, true, true, {{P::hideAllAds, 1}}, nullptr},
        {"RewardedNoMediation", rewarded, true, true, {}, "Ads Instance Not Found!"},
        // The rewarded interstitial's countdown tests reachability itself.
        {"RewardedInterNoAdNetwork", rewardedInter, false, false, {}, "Ads Instance Not Found!"},
        {"AppOpenOffline", appOpen, false, true, {}, nullptr},
        {"AppOpenNoRemote", appOpen, true, false, {}, "showappopenCallorvo"},
    };
}

TEST_P(FacadeGates, StopAtTheFirstGateThatFails) {
    // Copied, because the vector returned by Cases() is gone at the end of this statement and a
    // reference into it would dangle.
    const GateCase c = Cases()[static_cast<size_t>(GetParam())];
    online = c.online;
    remotePresent = c.remotePresent;
    // Laid over the defaults set in the fixture's constructor; flags a case does not name keep
    // those values.
    for (auto [p, v] : c.flags) remote[p] = v;
    c.op();
    // Each known line is checked, not just the expected one, so a case also fails when a second
    // gate writes something. With a null `expected` all of them must be missing.
    for (const char* line : kFacadeLines) {
        const bool expected = c.expected && std::string(line) == c.expected;
        if (expected) {
            // Exactly once: an operation that ran on past its gate and reported again would fail
            // here.
            EXPECT_EQ(logs.Count(line), 1u) << line;
        } else if (!(c.expected && std::string(c.expected).find(line) != std::string::npos)) {
            // One facade line can be contained in another. InterNotLoaded expects "Ads Instance
            // Not Found! Interstitial Not Available", whose text includes "Ads Instance Not
            // Found!", so the shorter line cannot be required to be absent and is skipped. The
            // other way round the longer line is still checked.
            EXPECT_FALSE(logs.Contains(line)) << line;
        }
    }
    // Stopped or not, none of these operations may move the load sequence from its starting value.
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, -1);
}

// Range leaves out its end, so the indexes run from 0 to the last case, and a case added to the
// list is picked up without a change here.
INSTANTIATE_TEST_SUITE_P(Operations, FacadeGates,
                         ::testing::Range(0, static_cast<int>(Cases().size())),
                         [](const auto& info) {
                             return Cases()[static_cast<size_t>(info.param)].name;
                         });

// The connection, the remote manager and the format flags are all on here, so it is the missing
// back-ends that make the answers false.
TEST_F(AdsTest, QueriesAreFalseWithoutBackEnds) {
    EXPECT_FALSE(Orvo_AdsManager::IsInterstitialLoaded());
    EXPECT_FALSE(Orvo_AdsManager::IsRewardedVideoAvailable());
    EXPECT_FALSE(Orvo_AdsManager::IsRewardedInterstitialAvailable());
    EXPECT_FALSE(Orvo_AdsManager::IsAppOpenReady());
}

// The stage jumps from -1 straight to 3, which lets the rewarded video load although the format
// before it is switched off. The second request finds the stage already raised and writes no
// second line.
TEST_F(AdsTest, WithoutRewardedInterstitialsTheRequestRaisesTheStageOnce) {
    remote[P::canShowRewardedInterstitial] = 0;
    Orvo_AdsManager::RequestRewardedInterstitial();
    EXPECT_EQ(Orvo_AdsManager::AdLoadPreference, 3);
    Orvo_AdsManager::RequestRewardedInterstitial();
    EXPECT_EQ(logs.Count("LoadRWD_By_RInter_Not_to_Show_Rwd"), 1u);
}

// ---- routing ----

class Routing : public AdsTest {};

TEST_F(Routing, StandardBannerGoesWhereTheFlagSays) {
    StartAndLoadAll();
    // The load sequence has already shown the banner, so the test starts by hiding it.
    ASSERT_EQ(max()->BannerViewState, AdViewState::IsShowing);
    EXPECT_TRUE(maxSdk().IsViewVisible(max()->BannerId));
    Orvo_AdsManager::HideBanner();
    // Hiding goes back to IsLoaded, not to Idle: the loaded ad is kept, and the ShowBanner below
    // makes it visible without a single frame in between.
    EXPECT_EQ(max()->BannerViewState, AdViewState::IsLoaded);
    EXPECT_FALSE(maxSdk().IsViewVisible(max()->BannerId));
    Orvo_AdsManager::ShowBanner();
    EXPECT_TRUE(maxSdk().IsViewVisible(max()->BannerId));
    EXPECT_TRUE(logs.Contains("MaxBannerShowing"));

    // Done while the flag still points to mediation. The later check that mediation's view is
    // invisible rests on this call.
    Orvo_AdsManager::HideBanner();
    remote[P::useAdomobBanner] = 1;
    Orvo_AdsManager::ShowBanner();
    // The sequence loaded only mediation's banner, so the ad network's has to load first and needs
    // frames to do so.
    ASSERT_TRUE(
        RunUntil([this] { return admob()->admobBannerViewState == AdsViewState::IsShowing; }));
    EXPECT_TRUE(admob()->admobBannerView->visible());
    EXPECT_EQ(admob()->admobBannerView->adUnitId(), "peekaro-admob-banner");
    EXPECT_FALSE(maxSdk().IsViewVisible(max()->BannerId));
    Orvo_AdsManager::HideBanner();
    EXPECT_FALSE(admob()->admobBannerView->visible());
    EXPECT_EQ(admob()->admobBannerViewState, AdsViewState::IsLoaded);
}

TEST_F(Routing, LargeBannerIsTheMediumRectangleOrTheAdNetworksBanner) {
    StartAndLoadAll();
    Orvo_AdsManager::ShowAdaptiveBanner();
    EXPECT_TRUE(logs.Contains("LoadMerc"));
    // The medium rectangle is not part of the start-up sequence. The first request loads it, and
    // it shows itself once loaded, without a second call.
    ASSERT_TRUE(RunUntil([this] { return max()->MRecViewState == AdViewState::IsShowing; }));
    EXPECT_TRUE(maxSdk().IsViewVisible(max()->mrecAdUnitId));
    Orvo_AdsManager::HideAdaptiveBanner();
    EXPECT_FALSE(maxSdk().IsViewVisible(max()->mrecAdUnitId));
    EXPECT_TRUE(logs.Contains("MaxHideAdaptiveIsShowing"));

    remote[P::useAdmobAdaptive] = 1;
    Orvo_AdsManager::ShowAdaptiveBanner();
    EXPECT_TRUE(logs.Contains("new Adaptive"));
    // The wait ends with the view showing, so the hide below acts on a visible banner and is
    // checked with no frame in between.
    ASSERT_TRUE(
        RunUntil([this] { return admob()->admobAdaptiveViewState == AdsViewState::IsShowing; }));
    EXPECT_EQ(admob()->adaptiveBannerView->size().height, 250);
    EXPECT_EQ(admob()->adaptiveBannerView->position(), adnetwork::AdPosition::Bottom);
    // Asked to hide while loading: it hides as soon as it loads.
    Orvo_AdsManager::HideAdaptiveBanner();
    EXPECT_FALSE(admob()->adaptiveBannerView->visible());
}

TEST_F(Routing,
       InterstitialsAndRewardedVideosComeFromMediationRewardedInterstitialsFromTheAdNetwork) {
    StartAndLoadAll();
    Orvo_AdsManager::ShowInterstitial(P::canShowInterstitial, false);
    RunSeconds(0.1);
    ASSERT_TRUE(overlay().fullScreenShowing());
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::Interstitial);
    EXPECT_EQ(max()->InterstitialViewState, AdViewState::IsShowing);
    // A full-screen ad hides the banner; its close brings it back.
    EXPECT_FALSE(maxSdk().IsViewVisible(max()->BannerId));
    // Lets the closeDelay of 0.5 s pass before the ad is closed.
    RunSeconds(0.6);
    overlay().CloseFullScreen();
    RunSeconds(0.1);
    EXPECT_TRUE(maxSdk().IsViewVisible(max()->BannerId));

    Orvo_AdsManager::ShowRewardedInterstitial(nullptr, nullptr, nullptr);
    // A countdown runs before this ad appears, so it needs far more frames than the 0.1 s given to
    // the interstitial.
    RunSeconds(4.1);
    ASSERT_TRUE(overlay().fullScreenShowing());
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::RewardedInterstitial);
}

TEST_F(Routing, AppOpenGoesWhereTheFlagSays) {
    StartAndLoadAll();
    // Set by hand so that the result does not depend on what the start routine left in it.
    config->CanStilShowAppOpen = true;
    Orvo_AdsManager::ShowAppOpen();
    EXPECT_TRUE(logs.Contains("showappopenCallorvo"));
    // Five seconds instead of the default thirty, so an ad that never opens fails the test
    // quickly.
    ASSERT_TRUE(RunUntil([] { return adsim::AdOverlay::Get().fullScreenShowing(); }, 5));
    EXPECT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::AppOpen);
    EXPECT_TRUE(logs.Contains("admobAppOpenShowing"));
    EXPECT_FALSE(logs.Contains("showappopenCallmaxcxx_"));
    RunSeconds(0.6);
    overlay().CloseFullScreen();
    RunSeconds(0.1);

    remote[P::useAdmobAppOpen] = 0;
    Orvo_AdsManager::ShowAppOpen();
    // Mediation's app-open callbacks were registered only if mediation served app-open ads at
    // start-up; the request itself goes there all the same.
    EXPECT_FALSE(max()->appOpenFlagMax);
    // Still the single line from the first ad, counted right after the second call.
    EXPECT_EQ(logs.Count("admobAppOpenShowing"), 1u);
}

// ---- positions ----

TEST(PositionMapping, EveryConfiguredPositionMapsToTheSdksOwn) {
    using B = BannerPositions;
    using A = adnetwork::AdPosition;
    using M = mediation::BannerPosition;
    // One configured position and the four answers expected for it: the ad network's standard and
    // large banner, then mediation's banner and medium rectangle.
    struct Row {
        B in;
        A banner, large;
        M maxBanner, mrec;
    };
    const Row rows[] = {
        {B::TopCenter, A::Top, A::Top, M::TopCenter, M::TopCenter},
        {B::TopLeft, A::TopLeft, A::TopLeft, M::TopLeft, M::TopLeft},
        {B::TopRight, A::TopRight, A::TopRight, M::TopRight, M::TopRight},
        // Center keeps the adapters' defaults for the standard banner.
        {B::Center, A::Top, A::Center, M::TopCenter, M::Centered},
        {B::BottomCenter, A::Bottom, A::Bottom, M::BottomCenter, M::BottomCenter},
        {B::BottomLeft, A::BottomLeft, A::BottomLeft, M::BottomLeft, M::BottomLeft},
        {B::BottomRight, A::BottomRight, A::BottomRight, M::BottomRight, M::BottomRight},
    };
    for (const Row& r : rows) {
        const int i = static_cast<int>(r.in);
        // The second argument is the position returned for Center, which the standard banners do
        // not support here: Center with A::Top gives Top, while BottomLeft ignores the argument.
        // The large formats take no such argument because they do have a centre.
        EXPECT_EQ(AdNetworkBannerPosition(r.in, A::Top), r.banner) << i;
        EXPECT_EQ(AdNetworkLargeBannerPosition(r.in), r.large) << i;
        EXPECT_EQ(MediationBannerPosition(r.in, M::TopCenter), r.maxBanner) << i;
        EXPECT_EQ(MediationMRecPosition(r.in), r.mrec) << i;
    }
}

TEST_F(AdsTest, ACenteredBannerStaysAtTheAdaptersDefaultPosition) {
    BuildAds([](AdsConfigManager& c) { c.bannerPosition = BannerPositions::Center; });
    // Read before any frame has run, so the configured position must already be applied while the
    // objects are built.
    EXPECT_EQ(admob()->bannerPosition, adnetwork::AdPosition::Top);
    EXPECT_EQ(max()->bannerPos, mediation::BannerPosition::TopCenter);
    ASSERT_TRUE(RunUntil([this] { return max()->BannerViewState == AdViewState::IsShowing; }));
    // The insets confirm the position on the screen itself: the banner takes space at the top edge
    // and none at the bottom.
    EXPECT_GT(overlay().TopInsetPixels(), 0);
    EXPECT_EQ(overlay().BottomInsetPixels(), 0);
}

}  // namespace
}  // namespace peekaro::testing
