/*
 * Builds the ads object in code: canvas, both back-ends, their configuration and the hidden
 * panels. StartAds returns the living instance if there is one; otherwise it clears static state
 * of an earlier run, makes sure remote values exist, attaches the app-state notifier and calls
 * BuildAdsObjects. That function creates the object inactive, fills it and activates it last, so
 * the configuration's Awake finds its fields set. Small helpers lay out the boxes and put images,
 * labels and buttons on them.
 */
#include "game/ads/AdsObjects.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/AdsRemoteValues.h"
#include "game/ads/Orvo_AdsManager.h"
#include "services/ads/AdOverlay.h"
#include "services/ads/SdkRelay.h"

namespace peekaro {

namespace {

// Above the game's canvases and loading screen, below the ads themselves.
constexpr int kAdsUiSortingOrder = 650;

RectTransform* Box(Transform* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                   Vec2 position, Vec2 size) {
    // Created in the parent's own scene, so the interface stays together with the ads object.
    SceneObject* o = parent->sceneObject()->scene()->CreateObject<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(o->transform());
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    // The pivot is the midpoint of the anchors, so a box hangs from the edge it is anchored to.
    // Anchors (0, 1) and (1, 1) give the pivot (0.5, 1), which puts the banner strip's top edge on
    // the top of the screen.
    rt->pivot = {(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2};
    // The size is added to the span of the anchors. With anchors (0, 0) and (1, 1), a size of zero
    // fills the parent exactly; with equal anchors it is the full size.
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(position);
    return rt;
}

ui::Image* Paint(RectTransform* rt, std::string_view sprite, Color color = Color::White()) {
    auto* image = rt->sceneObject()->AddComponent<ui::Image>();
    // An empty name sets no sprite and leaves only the colour, as the dimmed layer of the panels
    // needs.
    if (!sprite.empty()) image->sprite = Sprites::Get(sprite);
    // Searching backwards from position 0 tests for a prefix. Names such as "shape:panel:56:..."
    // are sliced, so their corners keep their shape when stretched, while "shape:gradient:..." and
    // "emoji:..." are drawn simply.
    image->type =
        sprite.rfind("shape:panel", 0) == 0 ? ui::ImageType::Sliced : ui::ImageType::Simple;
    image->color = color;
    return image;
}

ui::Text* Write(RectTransform* rt, std::string text, int size, Color color = Color::White()) {
    auto* label = rt->sceneObject()->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = ui::TextAnchor::MiddleCenter;
    // Labels let touches through to the graphic behind them, otherwise a caption would cover its
    // own button.
    label->raycastTarget = false;
    return label;
}

ui::Button* PillButton(Transform* parent, const std::string& name, Vec2 position, Vec2 size,
                       const std::string& caption, std::string_view sprite) {
    RectTransform* rt = Box(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    ui::Image* image = Paint(rt, sprite);
    auto* button = rt->sceneObject()->AddComponent<ui::Button>();
    // The button needs the image as its target graphic, which is why the box is painted first.
    button->targetGraphic = image;
    button->pressedScale = 0.95f;
    // The caption box spans the whole button and sits 2 units above its centre.
    Write(Box(rt, "Text", {0, 0}, {1, 1}, {0, 2}, {0, 0}), "<b>" + caption + "</b>", 56);
    return button;
}

// A dimmed full-screen layer that takes every touch, with a card in the middle.
RectTransform* PanelCard(Transform* root, const std::string& name, Vec2 cardSize,
                         SceneObject*& panelOut) {
    RectTransform* dim = Box(root, name, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Paint(dim, "", Color{0.02f, 0.04f, 0.12f, 0.72f})->raycastTarget = true;
    // The dimmed layer is the object to switch on and off: the card is its child and is hidden
    // with it. The caller gets the card back as the parent for its contents.
    panelOut = dim->sceneObject();
    RectTransform* card = Box(dim, "Card", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, cardSize);
    Paint(card, "shape:panel:56:#ffffff:#c5d3ee:6");
    return card;
}

}  // namespace

AdsConfigManager* BuildAdsObjects(Scene& scene,
                                  const std::function<void(AdsConfigManager&)>& configure) {
    SceneObject* o = scene.CreateObject<RectTransform>("Ads Manager");
    // Woken only once configured: in a running scene, components wake as they are added.
    o->SetActive(false);
    o->AddComponent<ui::Canvas>()->sortingOrder = kAdsUiSortingOrder;
    // Weighs width and height equally when the interface is scaled to the screen.
    o->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = o->transform();

    // The components come first so the configuration finds the back-ends on its object.
    auto* admob = o->AddComponent<AdmobAdsManager>();
    auto* max = o->AddComponent<MaxMediationManager>();
    auto* config = o->AddComponent<AdsConfigManager>();
    // Set directly, so Awake does not have to look the back-ends up.
    config->admobAdsManager = admob;
    config->maxMediationManager = max;

    // Every unit is served by the simulated networks; the live identifiers name this game's.
    config->adType = AdsType::LiveAds;
    config->MaxSDKId = "peekaro-mediation-sdk-key";
    config->AdmobAppId = "peekaro-adnetwork-app";
    config->useAppOpenAd = true;
    config->showAppOpenOnResume = true;
    config->maxAppOpenId = "peekaro-max-appopen";
    config->admobAppOpenId = "peekaro-admob-appopen";
    config->useBannerAd = true;
    // Has to agree with the background strip, which is anchored to the top of the screen.
    config->bannerPosition = BannerPositions::TopCenter;
    config->maxBannerId = "peekaro-max-banner";
    config->admobBannerId = "peekaro-admob-banner";
    config->useAdaptiveAd = true;
    // Keeps the larger ad away from the top edge, where the banner and its strip are.
    config->adaptivePosition = BannerPositions::BottomCenter;
    config->maxAdaptiveId = "peekaro-max-mrec";
    config->admobAdaptiveId = "peekaro-admob-300x250";
    config->useInterstitialAd = true;
    config->maxInterstitialId = "peekaro-max-interstitial";
    config->useRewardedInterstitialAd = true;
    config->admobRewardedInterstitialId = "peekaro-admob-rewarded-interstitial";
    config->useRewardedVideoAd = true;
    config->maxRewardedVideoId = "peekaro-max-rewarded";
    config->useNoInternetPanel = true;
    // Makes the start routine attempt the mediation start itself, 0.4 seconds in and only with a
    // connection.
    config->initializeMediationOnStart = true;

    // The strip behind the standard banner, across the whole width of the screen.
    RectTransform* strip = Box(root, "Banner background", {0, 1}, {1, 1}, {0, 0},
                               {0, adsim::kStandardBanner.height * adsim::kReferencePerDp});
    Paint(strip, "shape:gradient:#26344a:#1b2536");
    // Stays hidden here; the start routine later passes it to the back-end chosen for banners.
    strip->sceneObject()->SetActive(false);
    config->bannerBg = strip->sceneObject();

    // The rewarded interstitial's countdown.
    SceneObject* timerPanel = nullptr;
    // PanelCard sets timerPanel through its reference parameter, so the pointer is valid only
    // after this call.
    RectTransform* timerCard =
        PanelCard(root, "Rewarded interstitial countdown", {860, 640}, timerPanel);
    Paint(Box(timerCard, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 170}, {170, 170}), "emoji:1F381");
    Write(Box(timerCard, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {780, 80}),
          "<b>Watch an ad for a reward</b>", 52, Color::FromRgba8(34, 51, 90));
    config->timerTxt =
        Write(Box(timerCard, "Countdown", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -50}, {780, 80}),
              "AD STARTING IN 5", 56, Color::FromRgba8(230, 120, 30));
    // Offsets count from the card's centre, upwards positive. This button covers -250 to -130,
    // which leaves 40 units below the countdown, at -90 to -10, and stays inside the card's lower
    // edge at -320.
    config->skipRewardedInterBtn = PillButton(timerCard, "Skip button", {0, -190}, {360, 120},
                                              "Skip", "shape:panel:56:#8a94a8:#ffffff:6");
    // Each panel is hidden before the ads object is activated; left on, it would cover the game
    // and take its touches from the start.
    timerPanel->SetActive(false);
    config->timerPanel = timerPanel;

    // Shown when the rewarded interstitial's reward is granted.
    SceneObject* grantedPanel = nullptr;
    RectTransform* grantedCard = PanelCard(root, "Reward granted", {860, 620}, grantedPanel);
    Paint(Box(grantedCard, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 160}, {170, 170}),
          "emoji:1F389");
    Write(Box(grantedCard, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 30}, {780, 90}),
          "<b>Reward granted!</b>", 62, Color::FromRgba8(34, 51, 90));
    // The start routine hands this button and its panel to the ad network back-end, together with
    // the countdown's objects.
    config->claimRewardBtn = PillButton(grantedCard, "Claim button", {0, -170}, {380, 120}, "Claim",
                                        "shape:panel:56:#34c759:#ffffff:6");
    grantedPanel->SetActive(false);
    config->rewardedGrantedPanel = grantedPanel;

    // Shown while there is no connection.
    SceneObject* offlinePanel = nullptr;
    RectTransform* offlineCard = PanelCard(root, "No internet", {860, 560}, offlinePanel);
    Paint(Box(offlineCard, "Icon", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 130}, {170, 170}),
          "emoji:1F4F6");
    Write(Box(offlineCard, "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -10}, {780, 80}),
          "<b>No internet connection</b>", 56, Color::FromRgba8(34, 51, 90));
    Write(Box(offlineCard, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {760, 70}),
          "Please check your connection.", 42, Color::FromRgba8(106, 122, 153));
    // This panel has no button. It is switched through EnableDisableNoInternetPopup, which the
    // network polling calls with each result.
    offlinePanel->SetActive(false);
    config->noInternetPanel = offlinePanel;

    // Covers the game while an app-open ad may still appear after a return to the foreground.
    RectTransform* cover = Box(root, "App open loading", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Takes touches so that none reach the game underneath, which makes it essential that the
    // app-open window hides it again when it ends.
    Paint(cover, "shape:gradient:#3a7bd5:#1b2a6b")->raycastTarget = true;
    Write(Box(cover, "Text", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {900, 120}),
          "<b>Welcome back!</b>", 80);
    cover->sceneObject()->SetActive(false);
    config->appOpenForegroundLoadingScreen = cover->sceneObject();
    // Runs after the defaults and before activation, so whatever the caller changes still reaches
    // the back-ends through Awake. An empty function leaves the defaults.
    if (configure) configure(*config);
    o->SetActive(true);
    return config;
}

AdsConfigManager* StartAds() {
    // Repeated calls are harmless while the instance lives: nothing is reset or built twice.
    if (AdsConfigManager* existing = AdsConfigManager::Instance.get()) return existing;
    // A new run: the load sequence starts over and no reward of an earlier run is pending.
    Orvo_AdsManager::ResetRun();
    // These callbacks are static and outlive the destroyed ads object, so one left from an earlier
    // run could otherwise fire in this one.
    MaxMediationManager::onRewardedVideoAdsCompleteAction = nullptr;
    AdmobAdsManager::onRewardedInterstitialCompleteAction = nullptr;
    AdmobAdsManager::onRewardedInterstitialSkipAction = nullptr;
    // The defaults are installed only when no manager exists, so values already provided are kept.
    if (!AdsRemoteValues::HasManager()) AdsRemoteDefaults::Install();
    adsim::AppStateEventNotifier::Attach();
    // In the persistent scene the object survives scene changes, and Awake finds its root already
    // persistent and need not move it.
    return BuildAdsObjects(Engine::Current().scenes().persistentScene());
}

}  // namespace peekaro
