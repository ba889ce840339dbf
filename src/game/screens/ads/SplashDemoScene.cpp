/*
 * Builds a self-contained test screen with its own camera, canvas and SplashDemo component. A
 * table pairs each caption with a SplashDemo member function, and a loop turns the table into two
 * columns of buttons that call those functions. Below them a status text is rewritten on each
 * update from the ads managers' current state, so the effect of a press shows up without any
 * callback from the ads code.
 */
#include "game/screens/ads/SplashDemoScene.h"

#include <fmt/format.h>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/AdmobAdsManager.h"
#include "game/ads/MaxMediationManager.h"
#include "game/ads/Orvo_AdsManager.h"
#include "game/ads/SplashDemo.h"
#include "game/screens/layout/MainMenuArt.h"
#include "services/ads/AdSafeArea.h"

namespace peekaro {

using namespace menuart;

namespace {

// Shows what the ads are doing, so a tester sees why a button did nothing.
class AdsStatusLine : public Component {
  public:
    const char* TypeName() const override { return "AdsStatusLine"; }
    Ref<ui::Text> text;
    void Update() override {
        // The Ref is assigned only after the component has been added, so an unset text is simply
        // skipped.
        if (!text) return;
        std::string line = fmt::format("Load stage {}", Orvo_AdsManager::AdLoadPreference);
        // Each manager may be absent, and then its line is left out. The text therefore runs from
        // one line, the load stage, to four with both managers present and no connection.
        if (MaxMediationManager* max = MaxMediationManager::Instance())
            line +=
                fmt::format("\nBanner {} \u00b7 Interstitial {} \u00b7 Rewarded {}",
                            StateName(max->BannerViewState), StateName(max->InterstitialViewState),
                            StateName(max->RewardedViewState));
        if (AdmobAdsManager* admob = AdmobAdsManager::Instance())
            line += fmt::format("\nRewarded interstitial {} \u00b7 App open {}",
                                StateName(admob->rewardedInterstitialViewState),
                                StateName(admob->admobOpenAppViewState));
        if (!Orvo_AdsManager::IsInternetAvailable()) line += "\nNo connection: no ad is requested";
        text->SetText(line);
    }
};

}  // namespace

void BuildSplashDemoScene(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Hex("#26344a");

    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Demo canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();
    // The backdrop is the canvas's first child, so everything added later draws over it. Turning
    // preserveAspect off lets the gradient fill screens of any shape.
    Picture(scene, "Backdrop", root, kStretch, {0, 0}, {0, 0}, "shape:gradient:#3a7bd5:#1b2a6b")
        ->preserveAspect = false;

    auto* demo = scene.CreateObject("Splash demo")->AddComponent<SplashDemo>();
    // The button listeners share this Ref and test it before each call, so a press after the
    // component is gone has no effect.
    Ref<SplashDemo> d(demo);

    RectTransform* page = Element(scene, "Page", root, kStretch, {0, 0}, {0, 0});
    page->sceneObject()->AddComponent<adsim::AdSafeArea>()->bottom = false;
    Label(scene, "Title", page, kTopStretch, {0, -150}, {-80, 110}, "<b>Ad test screen</b>", 72);

    // The caption serves as both the button's text and its object name, so it should stay unique
    // within the table.
    struct Entry {
        const char* caption;
        void (SplashDemo::*op)();
    };
    const Entry entries[] = {
        {"Show banner", &SplashDemo::ShowBanner},
        {"Hide banner", &SplashDemo::HideBanner},
        {"Show large banner", &SplashDemo::ShowAdaptiveBanner},
        {"Hide large banner", &SplashDemo::HideAdaptive},
        {"Interstitial", &SplashDemo::ShowInterstitial},
        {"Rewarded video", &SplashDemo::ShowRewaredVideo},
        {"Rewarded interstitial", &SplashDemo::ShowRewardedInterstitial},
        {"App open", &SplashDemo::ShowAppOpen},
        {"Start analytics", &SplashDemo::initFireBaseManullay},
        {"Mediation debugger", &SplashDemo::ShowMediationDebugger},
    };
    // The bound is written by hand and has to change together with the table. Even indices go left
    // and odd ones right, and the integer division gives the row: i = 5 lands at x 250, y -360 -
    // 150 * 2 = -660. The last row, at -960, reaches down to -1023, which leaves room above the
    // status text at -1130; a sixth row would run into it.
    for (int i = 0; i < 10; ++i) {
        const float x = (i % 2 == 0) ? -250.0f : 250.0f;
        const float y = -360.0f - 150.0f * static_cast<float>(i / 2);
        ui::Button* b =
            PanelButton(scene, entries[i].caption, page, {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}},
                        {x, y}, {470, 126}, "shape:panel:48:#ffffff:#b9c8e6:6");
        Label(scene, "Text", b->transform(), kStretch, {0, 0}, {-20, 0},
              std::string("<b>") + entries[i].caption + "</b>", 40, Hex("#22335a"));
        // Copied out because `entries` is a local array that is gone by the time a button is
        // pressed.
        auto op = entries[i].op;
        b->onClick.AddPersistentListener([d, op] {
            if (SplashDemo* s = d.get()) (s->*op)();
        });
    }
    ui::Text* status =
        Label(scene, "Status", page, kTopStretch, {0, -1130}, {-80, 200}, "", 36, Hex("#dfe8ff"));
    // The component sits on the very text object it updates, so both live and die together.
    status->sceneObject()->AddComponent<AdsStatusLine>()->text = status;
}

}  // namespace peekaro
