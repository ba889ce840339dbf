/*
 * Simulates an ad network's SDK: initialization, banner views and two kinds of full-screen ad. A
 * load asks the format's simulator whether it fills, then reports through SdkRelay after the
 * format's latency; the ads themselves are put up by adsim::AdOverlay. Outcomes reach the caller
 * as callbacks or events posted to the relay, so callers must not expect an answer from the call
 * itself. AdNetworkState holds the simulators and counters that these parts share.
 */
#include "services/ads/AdNetworkSdk.h"

#include <cmath>

#include "services/ads/SdkRelay.h"

namespace peekaro::adnetwork {

namespace {

using adsim::AdFormat;
using adsim::AdServiceSettings;
using adsim::SdkRelay;

const adsim::NetworkSettings& Settings() {
    return AdServiceSettings::Current().network;
}

AdValue ValueOf(AdFormat format) {
    AdValue v;
    // Scales the revenue to millionths: 0.0025 becomes 2500. Rounding keeps a product that lands
    // just below a whole number from losing one.
    v.Value = static_cast<int64_t>(std::llround(Settings().Format(format).revenue * 1e6));
    return v;
}

const AdError kNoFill{3, "No fill."};

}  // namespace

adsim::ScreenSpot SpotOf(AdPosition position) {
    switch (position) {
        case AdPosition::Top:
            return adsim::ScreenSpot::TopCenter;
        case AdPosition::Bottom:
            return adsim::ScreenSpot::BottomCenter;
        case AdPosition::TopLeft:
            return adsim::ScreenSpot::TopLeft;
        case AdPosition::TopRight:
            return adsim::ScreenSpot::TopRight;
        case AdPosition::BottomLeft:
            return adsim::ScreenSpot::BottomLeft;
        case AdPosition::BottomRight:
            return adsim::ScreenSpot::BottomRight;
        case AdPosition::Center:
            return adsim::ScreenSpot::Center;
    }
    // Reached only by a value outside the enumeration; with no default case, the compiler can warn
    // when a new position is not handled.
    return adsim::ScreenSpot::TopCenter;
}

// ---- SDK state ----

AdNetworkState::AdNetworkState() {
    const auto& s = AdServiceSettings::Current();
    unsigned i = 0;
    // Each format gets its own seed from the shared one: with seed 7 the four get 218, 219, 220
    // and 221. Changing the order of this list changes which seed a format gets.
    for (AdFormat f : {AdFormat::Banner, AdFormat::LargeBanner, AdFormat::AppOpen,
                       AdFormat::RewardedInterstitial})
        simulators_.emplace_back(f,
                                 adsim::FormatSimulator(s.network.Format(f), s.seed * 31u + ++i));
}

AdNetworkState& AdNetworkState::Get() {
    return Engine::Current().System<AdNetworkState>();
}

adsim::FormatSimulator& AdNetworkState::Simulator(AdFormat format) {
    for (auto& [f, sim] : simulators_)
        if (f == format) return sim;
    // A format not in the list gets the banner's simulator, the first one made.
    return simulators_.front().second;
}

// A call made while the first is still pending waits its own full latency; one made after
// initialization is answered through the relay with no delay. Either way the callback, if given,
// runs once per call.
void MobileAds::Initialize(std::function<void(InitializationStatus)> done) {
    AdNetworkState& state = AdNetworkState::Get();
    ++state.initializeCalls;
    if (state.initialized) {
        SdkRelay::Get().Post(0, [done] {
            if (done) done({});
        });
        return;
    }
    state.initializing = true;
    SdkRelay::Get().Post(Settings().initLatency, [done] {
        AdNetworkState& s = AdNetworkState::Get();
        s.initialized = true;
        s.initializing = false;
        if (done) done({});
    });
}

bool MobileAds::initialized() {
    return AdNetworkState::Get().initialized;
}

int MobileAds::initializeCalls() {
    return AdNetworkState::Get().initializeCalls;
}

// ---- banner views ----

std::shared_ptr<BannerView> BannerView::Create(std::string adUnitId, AdSize size,
                                               AdPosition position) {
    // The view has to be owned by a shared_ptr: LoadAd and Show use weak_from_this, which is empty
    // for a view held any other way, and their posted work would then do nothing.
    std::shared_ptr<BannerView> view(new BannerView());
    view->unit_ = std::move(adUnitId);
    view->size_ = size;
    view->position_ = position;
    const bool large = size.height > kBannerSize.height;
    view->view_ = adsim::AdOverlay::Get().CreateView(
        Settings().networkName, large ? "Test 300 x 250 banner" : "Test banner", view->unit_,
        {size.width, size.height}, SpotOf(position));
    return view;
}

BannerView::~BannerView() {
    // A view can outlive the engine, and there is then no overlay to ask.
    if (!destroyed_ && Engine::CurrentOrNull()) adsim::AdOverlay::Get().DestroyView(view_);
}

void BannerView::LoadAd(AdRequest) {
    if (destroyed_ || loading_) return;
    loading_ = true;
    AdNetworkState& state = AdNetworkState::Get();
    ++state.loadRequests;
    const AdFormat format =
        size_.height > kBannerSize.height ? AdFormat::LargeBanner : AdFormat::Banner;
    // Decided at the request, not when the latency is over, so results follow the order of the
    // requests.
    const bool fills = state.Simulator(format).NextLoadFills();
    std::weak_ptr<BannerView> weak = weak_from_this();
    SdkRelay::Get().Post(Settings().Format(format).latency, [weak, fills, format] {
        std::shared_ptr<BannerView> self = weak.lock();
        if (!self || self->destroyed_) return;
        // Cleared before the events, so that a handler can call LoadAd again at once.
        self->loading_ = false;
        if (!fills) {
            self->OnBannerAdLoadFailed.Invoke(kNoFill);
            return;
        }
        self->loaded_ = true;
        self->paid_ = false;
        // A loaded banner view shows itself, as the SDK's views do.
        adsim::AdOverlay::Get().SetViewVisible(self->view_, true);
        self->OnBannerAdLoaded.Invoke();
        // A handler of OnBannerAdLoaded may call Show, which finds paid_ false, sets it and posts
        // the paid event itself. The test keeps that load from being paid twice.
        if (!self->paid_) {
            self->paid_ = true;
            self->OnAdPaid.Invoke(ValueOf(format));
        }
    });
}

void BannerView::Show() {
    if (destroyed_ || !loaded_) return;
    adsim::AdOverlay::Get().SetViewVisible(view_, true);
    if (paid_) return;
    paid_ = true;
    const AdFormat format =
        size_.height > kBannerSize.height ? AdFormat::LargeBanner : AdFormat::Banner;
    std::weak_ptr<BannerView> weak = weak_from_this();
    SdkRelay::Get().Post(0, [weak, format] {
        if (auto self = weak.lock(); self && !self->destroyed_)
            self->OnAdPaid.Invoke(ValueOf(format));
    });
}

// A load that ends after this makes the view visible again.
void BannerView::Hide() {
    if (destroyed_) return;
    adsim::AdOverlay::Get().SetViewVisible(view_, false);
}

void BannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    adsim::AdOverlay::Get().DestroyView(view_);
}

bool BannerView::visible() const {
    return !destroyed_ && adsim::AdOverlay::Get().IsViewVisible(view_);
}

// ---- full-screen ads ----

std::string FullScreenAd::GetResponseInfo() const {
    return "{ \"network\": \"" + Settings().networkName + "\", \"adUnitId\": \"" + unit_ +
           "\", \"responseId\": \"sim-" + std::to_string(serial_) + "\" }";
}

void FullScreenAd::ShowCreative(adsim::FullScreenKind kind, std::function<void(Reward)> onReward) {
    AdNetworkState& state = AdNetworkState::Get();
    const AdFormat format = format_;
    // The callbacks hold the ad itself, unlike the banner's weak pointers: the caller may drop its
    // pointer while the ad is up and still get the events.
    std::shared_ptr<FullScreenAd> self = shared_from_this();
    // The simulator is asked only when the ad can be shown, so a call refused by CanShowAd takes
    // no turn from it.
    if (!CanShowAd() || !state.Simulator(format).NextShowDisplays()) {
        SdkRelay::Get().Post(0, [self] {
            self->OnAdFullScreenContentFailed.Invoke({1, "The ad could not be shown (simulated)."});
        });
        return;
    }
    adsim::FullScreenAd ad;
    ad.kind = kind;
    ad.network = Settings().networkName;
    ad.unit = unit_;
    ad.length = Settings().Format(format).length;
    ad.closeDelay = Settings().Format(format).closeDelay;
    ad.onReward = [onReward] {
        SdkRelay::Get().Post(0, [onReward] {
            if (onReward) onReward({});
        });
    };
    ad.onClicked = [self] { SdkRelay::Get().Post(0, [self] { self->OnAdClicked.Invoke(); }); };
    ad.onClosed = [self] {
        SdkRelay::Get().Post(0, [self] { self->OnAdFullScreenContentClosed.Invoke(); });
    };
    if (!adsim::AdOverlay::Get().ShowFullScreen(std::move(ad))) {
        SdkRelay::Get().Post(0, [self] {
            self->OnAdFullScreenContentFailed.Invoke({2, "Another full-screen ad is showing."});
        });
        return;
    }
    // Set only once the overlay has accepted the ad; neither failure above marks it as shown.
    shown_ = true;
    SdkRelay::Get().Post(0, [self, format] {
        self->OnAdFullScreenContentOpened.Invoke();
        self->OnAdImpressionRecorded.Invoke();
        self->OnAdPaid.Invoke(ValueOf(format));
    });
}

// Carries out the load for both full-screen types. The serial is taken even when nothing fills, so
// response ids can have gaps: after sim-4, a load without fill followed by one with fill gives
// sim-6. Loads are not held to one at a time as they are for a banner view.
template <class Ad>
void LoadFullScreen(std::string unit, AdFormat format,
                    std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done) {
    AdNetworkState& state = AdNetworkState::Get();
    ++state.loadRequests;
    const bool fills = state.Simulator(format).NextLoadFills();
    const int serial = ++state.serials;
    SdkRelay::Get().Post(Settings().Format(format).latency, [unit, fills, serial, format, done] {
        if (!done) return;
        if (!fills) {
            done(nullptr, kNoFill);
            return;
        }
        std::shared_ptr<Ad> ad(new Ad());
        ad->unit_ = unit;
        ad->serial_ = serial;
        ad->format_ = format;
        done(ad, std::nullopt);
    });
}

void AppOpenAd::Load(std::string adUnitId, AdRequest, LoadCallback done) {
    LoadFullScreen<AppOpenAd>(std::move(adUnitId), AdFormat::AppOpen, std::move(done));
}

// This format has no reward; the null callback is tested before a reward would be delivered.
void AppOpenAd::Show() {
    ShowCreative(adsim::FullScreenKind::AppOpen, nullptr);
}

void RewardedInterstitialAd::Load(std::string adUnitId, AdRequest, LoadCallback done) {
    LoadFullScreen<RewardedInterstitialAd>(std::move(adUnitId), AdFormat::RewardedInterstitial,
                                           std::move(done));
}

void RewardedInterstitialAd::Show(std::function<void(Reward)> onReward) {
    ShowCreative(adsim::FullScreenKind::RewardedInterstitial, std::move(onReward));
}

}  // namespace peekaro::adnetwork
