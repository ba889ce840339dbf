/*
 * Simulates an ad mediation SDK in which each ad unit has a slot, found by its unit string, that
 * moves from loading to ready. A load draws its outcome from the format's simulator and delivers
 * it through SdkRelay after the configured latency; a show hands a view or full-screen ad to
 * AdOverlay. Listeners are called from posted tasks, even with a delay of 0, and not from inside
 * the request itself. InitializeSdk must have completed before loads are accepted or views
 * created. Posted tasks refer to this object's members, so it must outlive them.
 */
#include "services/ads/MediationSdk.h"

#include "services/ads/SdkRelay.h"

namespace peekaro::mediation {

namespace {

using adsim::AdFormat;
using adsim::SdkRelay;

// Looked up on each call, so latency, revenue, length and network name follow a later SetCurrent.
// The simulators do not: they copied their fill rates and scripts at construction.
const adsim::NetworkSettings& Settings() {
    return adsim::AdServiceSettings::Current().mediation;
}

// These strings reach listeners as AdInfo::AdFormat. The default covers the two formats that
// mediation does not offer.
const char* FormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner:
            return "BANNER";
        case AdFormat::Mrec:
            return "MREC";
        case AdFormat::Interstitial:
            return "INTER";
        case AdFormat::Rewarded:
            return "REWARDED";
        case AdFormat::AppOpen:
            return "APPOPEN";
        default:
            return "UNKNOWN";
    }
}

// ShowFullScreen is the sole caller and passes interstitial, rewarded or app-open, so the default
// stands for interstitials.
adsim::FullScreenKind KindOf(AdFormat f) {
    switch (f) {
        case AdFormat::Rewarded:
            return adsim::FullScreenKind::Rewarded;
        case AdFormat::AppOpen:
            return adsim::FullScreenKind::AppOpen;
        default:
            return adsim::FullScreenKind::Interstitial;
    }
}

const ErrorInfo kNoFill{204, "No Fill"};

}  // namespace

adsim::ScreenSpot SpotOf(BannerPosition position) {
    switch (position) {
        case BannerPosition::TopLeft:
            return adsim::ScreenSpot::TopLeft;
        case BannerPosition::TopCenter:
            return adsim::ScreenSpot::TopCenter;
        case BannerPosition::TopRight:
            return adsim::ScreenSpot::TopRight;
        case BannerPosition::Centered:
            return adsim::ScreenSpot::Center;
        case BannerPosition::CenterLeft:
            return adsim::ScreenSpot::CenterLeft;
        case BannerPosition::CenterRight:
            return adsim::ScreenSpot::CenterRight;
        case BannerPosition::BottomLeft:
            return adsim::ScreenSpot::BottomLeft;
        case BannerPosition::BottomCenter:
            return adsim::ScreenSpot::BottomCenter;
        case BannerPosition::BottomRight:
            return adsim::ScreenSpot::BottomRight;
    }
    // Reached just for a value outside the enumerators, since the switch covers all of them.
    return adsim::ScreenSpot::TopCenter;
}

// Gives each format its own generator, so loads of one format do not shift the random fills of
// another. The seeds are consecutive: with a seed of 1 they run from 18 for banners to 22 for
// app-open ads.
MaxSdk::MaxSdk() {
    const auto& s = adsim::AdServiceSettings::Current();
    unsigned i = 0;
    for (AdFormat f : {AdFormat::Banner, AdFormat::Mrec, AdFormat::Interstitial, AdFormat::Rewarded,
                       AdFormat::AppOpen})
        simulators_.emplace_back(f,
                                 adsim::FormatSimulator(s.mediation.Format(f), s.seed * 17u + ++i));
}

MaxSdk& MaxSdk::Get() {
    return Engine::Current().System<MaxSdk>();
}

// A format without a simulator falls back to the first one, the banner's.
adsim::FormatSimulator& MaxSdk::Simulator(AdFormat format) {
    for (auto& [f, sim] : simulators_)
        if (f == format) return sim;
    return simulators_.front().second;
}

void MaxSdk::InitializeSdk() {
    // A repeated call, during start-up or after it, does nothing and raises no second event.
    if (initialized_ || initializing_) return;
    initializing_ = true;
    SdkRelay::Get().Post(Settings().initLatency, [this] {
        initializing_ = false;
        // Set before the event, so a listener can start loading from within it; LoadSlot refuses
        // while this is false.
        initialized_ = true;
        OnSdkInitializedEvent.Invoke();
    });
}

// Lists the slots in unit order, as the map keeps them. An unloaded or refused unit can appear as
// "not loaded", because LoadSlot creates the slot before it checks anything.
void MaxSdk::ShowMediationDebugger() {
    ++debuggerOpened_;
    std::vector<std::string> lines;
    // The key identifies the publisher's account: only its end is shown.
    const std::string key = sdkKey_.size() > 4 ? "\u2026" + sdkKey_.substr(sdkKey_.size() - 4)
                                               : std::string(sdkKey_.empty() ? "(none)" : "\u2026");
    lines.push_back("SDK key: " + key);
    lines.push_back(std::string("SDK initialised: ") + (initialized_ ? "yes" : "no"));
    lines.push_back("Network: " + Settings().networkName + " (test mode)");
    for (const auto& [unit, slot] : slots_)
        lines.push_back(std::string(FormatName(slot.format)) + "  " + unit + "  " +
                        (slot.ready     ? "ready"
                         : slot.loading ? "loading"
                                        : "not loaded"));
    adsim::AdOverlay::Get().ShowDebugger("Mediation Debugger", lines);
}

// The result is a self-contained copy, so posted callbacks can carry it after the slot has changed
// or gone.
AdInfo MaxSdk::Info(const std::string& unit, AdFormat format, const std::string& placement) const {
    return {unit, FormatName(format), Settings().networkName, placement,
            Settings().Format(format).revenue};
}

// Uses find() because operator[] would add an empty slot for an unknown unit, which the debugger
// would then list.
const MaxSdk::Slot* MaxSdk::FindSlot(const std::string& unit) const {
    auto it = slots_.find(unit);
    return it == slots_.end() ? nullptr : &it->second;
}

// Counts the loads LoadSlot accepted; calls it turned away are not included.
int MaxSdk::loadRequests(AdFormat format) const {
    auto it = loads_.find(format);
    return it == loads_.end() ? 0 : it->second;
}

int MaxSdk::totalLoadRequests() const {
    int n = 0;
    for (const auto& [f, count] : loads_) n += count;
    return n;
}

// Starts a load unless the SDK is not initialised or the slot is already loading or holding an ad.
// A refused call raises no event, so a caller must not wait for one.
void MaxSdk::LoadSlot(const std::string& unit, AdFormat format, FormatCallbacks& callbacks) {
    Slot& slot = slots_[unit];
    slot.format = format;
    if (!initialized_ || slot.loading || slot.ready) return;
    slot.loading = true;
    ++loads_[format];
    // The outcome is drawn at the request, not at delivery, so scripted outcomes follow the order
    // of requests across all units of a format. With "loads": ["fail", "fill"], the first unit
    // requested fails and the second fills.
    const bool fills = Simulator(format).NextLoadFills();
    SdkRelay::Get().Post(Settings().Format(format).latency,
                         [this, unit, format, fills, &callbacks] {
                             // The slot is found again by unit because it may have been erased
                             // during the latency; a captured reference would then dangle.
                             auto it = slots_.find(unit);
                             if (it == slots_.end() || !it->second.loading)
                                 return;  // destroyed meanwhile
                             Slot& s = it->second;
                             // The flags change before the events below, so a listener can request
                             // a new load after a failure or show the ad as soon as it is loaded.
                             s.loading = false;
                             if (!fills) {
                                 callbacks.OnAdLoadFailedEvent.Invoke(unit, kNoFill);
                                 return;
                             }
                             s.ready = true;
                             // A new ad may earn revenue once more; ShowView sets this again at
                             // its first paid show.
                             s.paid = false;
                             callbacks.OnAdLoadedEvent.Invoke(unit, Info(unit, format, ""));
                         });
}

// Replaces the unit's view and resets its slot, so anything loaded before is forgotten. A medium
// rectangle must therefore be created first and loaded afterwards.
void MaxSdk::CreateView(const std::string& unit, AdFormat format, BannerPosition position) {
    Slot& slot = slots_[unit];
    // Must come before the reset, which clears the view's handle; 0 means the slot has no view.
    if (slot.view) adsim::AdOverlay::Get().DestroyView(slot.view);
    slot = {};
    slot.format = format;
    const bool mrec = format == AdFormat::Mrec;
    slot.view = adsim::AdOverlay::Get().CreateView(
        Settings().networkName, mrec ? "Test medium rectangle" : "Test banner", unit,
        mrec ? adsim::kMediumRectangle : adsim::kStandardBanner, SpotOf(position));
}

// Before initialisation this does nothing. The view is made first, since CreateView would
// otherwise wipe the loading state that LoadSlot sets.
void MaxSdk::CreateBanner(const std::string& unit, BannerPosition position) {
    if (!initialized_) return;
    CreateView(unit, AdFormat::Banner, position);
    LoadSlot(unit, AdFormat::Banner, Banner);
}

void MaxSdk::CreateMRec(const std::string& unit, AdViewPosition position) {
    if (!initialized_) return;
    CreateView(unit, AdFormat::Mrec, position);
}

void MaxSdk::LoadMRec(const std::string& unit) {
    LoadSlot(unit, AdFormat::Mrec, MRec);
}

// Needs a view made by CreateView. Revenue is reported once per loaded ad: hiding a banner and
// showing it again makes it visible but pays nothing more.
void MaxSdk::ShowView(const std::string& unit, FormatCallbacks& callbacks) {
    auto it = slots_.find(unit);
    if (it == slots_.end() || !it->second.view) return;
    adsim::AdOverlay::Get().SetViewVisible(it->second.view, true);
    if (!it->second.ready || it->second.paid) return;
    it->second.paid = true;
    const AdInfo info = Info(unit, it->second.format, "");
    SdkRelay::Get().Post(
        0, [&callbacks, unit, info] { callbacks.OnAdRevenuePaidEvent.Invoke(unit, info); });
}

void MaxSdk::ShowBanner(const std::string& unit) {
    ShowView(unit, Banner);
}

void MaxSdk::ShowMRec(const std::string& unit) {
    ShowView(unit, MRec);
}

// Keeps the slot and its loaded ad, so a later show needs no new load.
void MaxSdk::HideBanner(const std::string& unit) {
    if (const Slot* s = FindSlot(unit); s && s->view)
        adsim::AdOverlay::Get().SetViewVisible(s->view, false);
}

void MaxSdk::HideMRec(const std::string& unit) {
    // Slots are found by unit whatever their format, so the banner path serves here as well.
    HideBanner(unit);
}

// Erasing the slot also cancels a pending load: its task finds no slot and returns without an
// event.
void MaxSdk::DestroyBanner(const std::string& unit) {
    auto it = slots_.find(unit);
    if (it == slots_.end()) return;
    if (it->second.view) adsim::AdOverlay::Get().DestroyView(it->second.view);
    slots_.erase(it);
}

bool MaxSdk::IsViewVisible(const std::string& unit) const {
    const Slot* s = FindSlot(unit);
    return s && s->view && adsim::AdOverlay::Get().IsViewVisible(s->view);
}

void MaxSdk::LoadInterstitial(const std::string& unit) {
    LoadSlot(unit, AdFormat::Interstitial, Interstitial);
}

bool MaxSdk::IsInterstitialReady(const std::string& unit) const {
    const Slot* s = FindSlot(unit);
    // The format is compared because all formats share one slot map, and a unit loaded as another
    // format must not count as ready.
    return s && s->ready && s->format == AdFormat::Interstitial;
}

void MaxSdk::ShowInterstitial(const std::string& unit, const std::string& placement) {
    ShowFullScreen(unit, AdFormat::Interstitial, placement, Interstitial);
}

void MaxSdk::LoadRewardedAd(const std::string& unit) {
    LoadSlot(unit, AdFormat::Rewarded, Rewarded);
}

bool MaxSdk::IsRewardedAdReady(const std::string& unit) const {
    const Slot* s = FindSlot(unit);
    return s && s->ready && s->format == AdFormat::Rewarded;
}

void MaxSdk::ShowRewardedAd(const std::string& unit, const std::string& placement) {
    ShowFullScreen(unit, AdFormat::Rewarded, placement, Rewarded);
}

void MaxSdk::LoadAppOpenAd(const std::string& unit) {
    LoadSlot(unit, AdFormat::AppOpen, AppOpen);
}

bool MaxSdk::IsAppOpenAdReady(const std::string& unit) const {
    const Slot* s = FindSlot(unit);
    return s && s->ready && s->format == AdFormat::AppOpen;
}

void MaxSdk::ShowAppOpenAd(const std::string& unit, const std::string& placement) {
    ShowFullScreen(unit, AdFormat::AppOpen, placement, AppOpen);
}

// Checks and uses up the loaded ad, draws the scripted show outcome, then offers the ad to the
// overlay. A failure at any of these steps posts a display-failed event: code -1 when the ad is
// not ready or the script fails it, -2 when the overlay refuses it.
void MaxSdk::ShowFullScreen(const std::string& unit, AdFormat format, const std::string& placement,
                            FormatCallbacks& callbacks) {
    const AdInfo info = Info(unit, format, placement);
    auto it = slots_.find(unit);
    const bool ready = it != slots_.end() && it->second.ready && it->second.format == format;
    // A show always uses up the loaded ad, displayed or not.
    if (ready) it->second.ready = false;
    // The || keeps a show without a ready ad from drawing an outcome. With "shows": ["fail"], such
    // a call leaves the scripted failure for the first show of a loaded ad.
    if (!ready || !Simulator(format).NextShowDisplays()) {
        const ErrorInfo error{-1, ready ? "Display failed (simulated)" : "Ad not ready"};
        SdkRelay::Get().Post(0, [&callbacks, unit, error, info] {
            callbacks.OnAdDisplayFailedEvent.Invoke(unit, error, info);
        });
        return;
    }
    adsim::FullScreenAd ad;
    ad.kind = KindOf(format);
    ad.network = Settings().networkName;
    ad.unit = unit;
    ad.length = Settings().Format(format).length;
    ad.closeDelay = Settings().Format(format).closeDelay;
    // Other formats leave onReward unset. Reward{} carries its defaults, 1 "coins".
    if (format == AdFormat::Rewarded)
        ad.onReward = [&callbacks, unit, info] {
            SdkRelay::Get().Post(0, [&callbacks, unit, info] {
                callbacks.OnAdReceivedRewardEvent.Invoke(unit, Reward{}, info);
            });
        };
    // The unit and info are captured by value because the overlay runs these handlers after this
    // function has returned.
    ad.onClicked = [&callbacks, unit, info] {
        SdkRelay::Get().Post(
            0, [&callbacks, unit, info] { callbacks.OnAdClickedEvent.Invoke(unit, info); });
    };
    ad.onClosed = [&callbacks, unit, info] {
        SdkRelay::Get().Post(
            0, [&callbacks, unit, info] { callbacks.OnAdHiddenEvent.Invoke(unit, info); });
    };
    // A refusal comes after the ad and a show outcome have been used up, so the unit must be
    // loaded again before another attempt.
    if (!adsim::AdOverlay::Get().ShowFullScreen(std::move(ad))) {
        const ErrorInfo error{-2, "Another full-screen ad is showing"};
        SdkRelay::Get().Post(0, [&callbacks, unit, error, info] {
            callbacks.OnAdDisplayFailedEvent.Invoke(unit, error, info);
        });
        return;
    }
    // One task raises both events, which fixes their order: displayed first, then revenue paid.
    SdkRelay::Get().Post(0, [&callbacks, unit, info] {
        callbacks.OnAdDisplayedEvent.Invoke(unit, info);
        callbacks.OnAdRevenuePaidEvent.Invoke(unit, info);
    });
}

}  // namespace peekaro::mediation
