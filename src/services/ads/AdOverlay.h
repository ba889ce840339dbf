#pragma once
// What the simulated ad networks draw in the game's window: banner strips and the 300 by 250
// rectangle at their screen spot, and full-screen interstitial, app-open and rewarded creatives
// that say they are test ads, each with a close control, plus the mediation debugger screen.
// Everything lives on one canvas of the persistent scene above the game's own canvases, so ads
// survive scene loads and block the game's input while a full-screen creative is up.
//
// A rewarded creative plays its video for its length in real time; the reward callback runs
// when the video reaches its end, and the close control closes the creative at any time, so a
// player who closes early forfeits the reward. Only one full-screen creative shows at a time: a
// second show is refused (the SDK reports a display failure).

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace peekaro::adsim {

// Where an ad view sits on the screen.
enum class ScreenSpot {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
const char* ScreenSpotName(ScreenSpot spot);

// Device-independent sizes of the banner formats.
struct AdSizeDp {
    int width = 320;
    int height = 50;
};
inline constexpr AdSizeDp kStandardBanner{320, 50};
inline constexpr AdSizeDp kMediumRectangle{300, 250};
// Reference units (of a 1080 x 1920 canvas) per device-independent pixel.
inline constexpr float kReferencePerDp = 3.0f;

enum class FullScreenKind { Interstitial, AppOpen, Rewarded, RewardedInterstitial };

struct FullScreenAd {
    FullScreenKind kind = FullScreenKind::Interstitial;
    std::string network;  // shown on the creative
    std::string unit;
    double length = 3;      // seconds of the creative (the video, for rewarded kinds)
    double closeDelay = 1;  // seconds before the close control appears (non-rewarded kinds)
    std::function<void()> onReward;  // rewarded kinds, when the video reaches its end
    std::function<void()> onClicked;
    std::function<void()> onClosed;
};

class AdOverlay : public EngineSystem {
  public:
    static AdOverlay& Get();  // of the current engine
    ~AdOverlay() override;

    // ---- banner views ----
    int CreateView(const std::string& network, const std::string& caption, const std::string& unit,
                   AdSizeDp size, ScreenSpot spot);
    void SetViewVisible(int id, bool visible);
    void DestroyView(int id);
    bool IsViewVisible(int id) const;
    ScreenSpot ViewSpot(int id) const;
    // Screen pixels covered at the top and bottom edges by visible views that span the edge.
    float TopInsetPixels() const;
    float BottomInsetPixels() const;

    // ---- full-screen creatives ----
    // False (nothing shown) while another full-screen creative is up.
    bool ShowFullScreen(FullScreenAd ad);
    bool fullScreenShowing() const;
    FullScreenKind fullScreenKind() const { return kind_; }
    // The controls of the creative now showing, for scripted presses; null when none.
    ui::Button* closeButton() const;
    ui::Button* creativeButton() const;
    ui::Text* statusText() const;
    // Ends the creative as the close control does (when it can be closed).
    void CloseFullScreen();

    // ---- mediation debugger ----
    void ShowDebugger(const std::string& title, const std::vector<std::string>& lines);
    bool debuggerShowing() const;
    ui::Button* debuggerCloseButton() const;

    // Engine use (the creative's frame update).
    void Tick(float realDelta);

  private:
    SceneObject* Canvas();
    struct View {
        int id;
        Ref<SceneObject> object;
        ScreenSpot spot;
        AdSizeDp size;
    };
    std::vector<View> views_;
    int nextId_ = 1;
    Ref<SceneObject> canvas_;
    // The creative now showing.
    Ref<SceneObject> fullScreen_;
    Ref<ui::Button> close_;
    Ref<ui::Button> creative_;
    Ref<ui::Text> status_;
    Ref<SceneObject> progressFill_;
    FullScreenKind kind_ = FullScreenKind::Interstitial;
    FullScreenAd ad_;
    double elapsed_ = 0;
    bool rewarded_ = false;  // the reward callback has run
    Ref<SceneObject> debugger_;
    Ref<ui::Button> debuggerClose_;
};

}  // namespace peekaro::adsim
