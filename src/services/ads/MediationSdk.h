#pragma once
// Stand-in for the ad mediation SDK: the SDK key, initialisation with its initialised
// callback, the mediation debugger, banners and medium rectangles created by unit at a
// position, shown and hidden; interstitials, rewarded ads and app-open ads loaded, tested for
// readiness and shown by unit; and the per-format callbacks (loaded, load failed, displayed,
// display failed, clicked, hidden, revenue paid, expanded and collapsed for banners, received
// reward for rewarded ads), relayed to the main thread. Behaviour per format comes from the
// "mediation" settings of the ad services (AdServiceSettings).

#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/FormatSimulator.h"

namespace peekaro::mediation {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "BANNER", "MREC", "INTER", "REWARDED", "APPOPEN"
    std::string NetworkName;
    std::string Placement;
    double Revenue = 0;  // dollars
};

struct ErrorInfo {
    int Code = 0;
    std::string Message;
};

struct Reward {
    std::string Label = "coins";
    int Amount = 1;
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
using AdViewPosition = BannerPosition;
adsim::ScreenSpot SpotOf(BannerPosition position);

// The callbacks of one format.
struct FormatCallbacks {
    Event<std::string, AdInfo> OnAdLoadedEvent;
    Event<std::string, ErrorInfo> OnAdLoadFailedEvent;
    Event<std::string, AdInfo> OnAdDisplayedEvent;
    Event<std::string, ErrorInfo, AdInfo> OnAdDisplayFailedEvent;
    Event<std::string, AdInfo> OnAdClickedEvent;
    Event<std::string, AdInfo> OnAdHiddenEvent;
    Event<std::string, AdInfo> OnAdRevenuePaidEvent;
    Event<std::string, AdInfo> OnAdExpandedEvent;
    Event<std::string, AdInfo> OnAdCollapsedEvent;
    Event<std::string, Reward, AdInfo> OnAdReceivedRewardEvent;
};

// The SDK, one per engine.
class MaxSdk : public EngineSystem {
  public:
    MaxSdk();
    static MaxSdk& Get();

    void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
    const std::string& sdkKey() const { return sdkKey_; }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    Event<> OnSdkInitializedEvent;
    void ShowMediationDebugger();
    int debuggerOpened() const { return debuggerOpened_; }

    // Banners load when created; a loaded banner shows once ShowBanner is called.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    void CreateMRec(const std::string& unit, AdViewPosition position);
    void LoadMRec(const std::string& unit);
    void ShowMRec(const std::string& unit);
    void HideMRec(const std::string& unit);
    bool IsViewVisible(const std::string& unit) const;

    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit, const std::string& placement = "");
    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit, const std::string& placement = "");
    void LoadAppOpenAd(const std::string& unit);
    bool IsAppOpenAdReady(const std::string& unit) const;
    void ShowAppOpenAd(const std::string& unit, const std::string& placement = "");

    FormatCallbacks Banner;
    FormatCallbacks MRec;
    FormatCallbacks Interstitial;
    FormatCallbacks Rewarded;
    FormatCallbacks AppOpen;

    int loadRequests(adsim::AdFormat format) const;
    int totalLoadRequests() const;

  private:
    struct Slot {
        adsim::AdFormat format = adsim::AdFormat::Interstitial;
        bool loading = false;
        bool ready = false;
        int view = 0;  // banners and medium rectangles
        bool paid = false;
    };
    void LoadSlot(const std::string& unit, adsim::AdFormat format, FormatCallbacks& callbacks);
    void ShowFullScreen(const std::string& unit, adsim::AdFormat format,
                        const std::string& placement, FormatCallbacks& callbacks);
    void CreateView(const std::string& unit, adsim::AdFormat format, BannerPosition position);
    void ShowView(const std::string& unit, FormatCallbacks& callbacks);
    AdInfo Info(const std::string& unit, adsim::AdFormat format,
                const std::string& placement) const;
    adsim::FormatSimulator& Simulator(adsim::AdFormat format);
    const Slot* FindSlot(const std::string& unit) const;

    std::string sdkKey_;
    bool initialized_ = false;
    bool initializing_ = false;
    int debuggerOpened_ = 0;
    std::map<std::string, Slot> slots_;
    std::map<adsim::AdFormat, int> loads_;
    std::vector<std::pair<adsim::AdFormat, adsim::FormatSimulator>> simulators_;
};

}  // namespace peekaro::mediation
