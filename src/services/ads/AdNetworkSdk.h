#pragma once
// Stand-in for the ad network SDK: initialisation, banner views by unit (standard size or 300
// by 250) at a screen position, app-open ads and rewarded interstitials loaded by unit, their
// shows, and every callback the SDK raises, relayed to the main thread. Fill, latency, failures
// and revenue come from the "network" settings of the ad services (AdServiceSettings).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/FormatSimulator.h"

namespace peekaro::adnetwork {

// An impression's value, in millionths of the currency.
struct AdValue {
    int64_t Value = 0;
    std::string CurrencyCode = "USD";
    // The SDK's own type name of this record, which revenue reports quote.
    static constexpr const char* kTypeName = "AdNetwork.Api.AdValue";
};

struct AdError {
    int code = 0;
    std::string message;
    std::string ToString() const { return "code " + std::to_string(code) + ": " + message; }
};
using LoadAdError = AdError;

struct AdRequest {};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
adsim::ScreenSpot SpotOf(AdPosition position);

struct AdSize {
    int width = 320;
    int height = 50;
};
inline constexpr AdSize kBannerSize{320, 50};
inline constexpr AdSize kMediumRectangleSize{300, 250};

struct InitializationStatus {
    std::string adapter = "AdNetwork";
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

class MobileAds {
  public:
    // Initialises the SDK once; `done` runs on the main thread when it is ready.
    static void Initialize(std::function<void(InitializationStatus)> done);
    static bool initialized();
    static int initializeCalls();  // how often Initialize was called in this engine
};

class BannerView : public std::enable_shared_from_this<BannerView> {
  public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size,
                                              AdPosition position);
    ~BannerView();

    void LoadAd(AdRequest request);
    void Show();
    void Hide();
    void Destroy();
    bool visible() const;
    const std::string& adUnitId() const { return unit_; }
    AdPosition position() const { return position_; }
    AdSize size() const { return size_; }
    int viewId() const { return view_; }

    Event<> OnBannerAdLoaded;
    Event<LoadAdError> OnBannerAdLoadFailed;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<> OnAdClicked;
    Event<AdValue> OnAdPaid;

  private:
    BannerView() = default;
    std::string unit_;
    AdSize size_;
    AdPosition position_ = AdPosition::Top;
    int view_ = 0;
    bool loaded_ = false;
    bool loading_ = false;
    bool paid_ = false;  // this load's impression has been paid
    bool destroyed_ = false;
};

// What app-open ads and rewarded interstitials share: a loaded creative shown full screen once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
  public:
    virtual ~FullScreenAd() = default;
    bool CanShowAd() const { return !shown_ && !destroyed_; }
    void Destroy() { destroyed_ = true; }
    const std::string& adUnitId() const { return unit_; }
    std::string GetResponseInfo() const;

    Event<AdValue> OnAdPaid;
    Event<> OnAdImpressionRecorded;
    Event<> OnAdClicked;
    Event<> OnAdFullScreenContentOpened;
    Event<> OnAdFullScreenContentClosed;
    Event<AdError> OnAdFullScreenContentFailed;

  protected:
    void ShowCreative(adsim::FullScreenKind kind, std::function<void(Reward)> onReward);
    template <class Ad>
    friend void LoadFullScreen(
        std::string unit, adsim::AdFormat format,
        std::function<void(std::shared_ptr<Ad>, std::optional<LoadAdError>)> done);
    std::string unit_;
    int serial_ = 0;
    bool shown_ = false;
    bool destroyed_ = false;
    adsim::AdFormat format_ = adsim::AdFormat::AppOpen;
};

class AppOpenAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd>, std::optional<LoadAdError>)>;
    static void Load(std::string adUnitId, AdRequest request, LoadCallback done);
    void Show();
};

class RewardedInterstitialAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<LoadAdError>)>;
    static void Load(std::string adUnitId, AdRequest request, LoadCallback done);
    // `onReward` runs when the player has watched the ad to its end.
    void Show(std::function<void(Reward)> onReward);
};

// The SDK's per-engine state.
class AdNetworkState : public EngineSystem {
  public:
    AdNetworkState();
    static AdNetworkState& Get();
    adsim::FormatSimulator& Simulator(adsim::AdFormat format);
    bool initialized = false;
    bool initializing = false;
    int initializeCalls = 0;
    int loadRequests = 0;  // loads of any format asked of this SDK
    int serials = 0;

  private:
    std::vector<std::pair<adsim::AdFormat, adsim::FormatSimulator>> simulators_;
};

}  // namespace peekaro::adnetwork
