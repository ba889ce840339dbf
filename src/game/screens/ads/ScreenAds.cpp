/*
 * Attaches ad behaviour to screens that other builders have already made. Both entry points find
 * the canvas and bars by object name, so those objects must exist first, and without the canvas
 * they add nothing. Each screen gets a ScreenAdsHandler tagged with its screen name and given a
 * hidden countdown label to write to. The gameplay screen also gets a timer that reads the current
 * level through callbacks and asks the interface manager for an interstitial.
 */
#include "game/screens/ads/ScreenAds.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/ScreenAdsHandler.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/screens/gameplay/GameplayScene.h"
#include "game/screens/layout/UiElement.h"
#include "game/timers/TimerBasedFunctionInvoker.h"
#include "services/ads/AdSafeArea.h"

namespace peekaro {

namespace {

using screens::Element;

// The idle ad's countdown label: a pill under the top bar, hidden until a countdown runs.
ui::Text* CountdownLabel(Scene& scene, Transform* canvas, float below) {
    // Both anchors and the pivot sit at the top centre, so `below` measures from the canvas's top
    // edge to the pill's top edge. With 230 the pill, 96 high, covers 230 to 326 units down.
    RectTransform* pill = Element(scene, "Idle ad countdown", canvas,
                                  {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}, {0, -below}, {760, 96});
    auto* back = pill->sceneObject()->AddComponent<ui::Image>();
    back->sprite = Sprites::Get("shape:panel:48:#1b2a6bdd:#ffd54a:4");
    back->type = ui::ImageType::Sliced;
    // Neither the pill nor its text takes the pointer, so a running countdown does not block what
    // lies under it.
    back->raycastTarget = false;
    RectTransform* textRt = Element(scene, "Text", pill, screens::kStretch, {0, 0}, {0, 0});
    auto* text = textRt->sceneObject()->AddComponent<ui::Text>();
    text->fontSize = 44;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    pill->sceneObject()->AddComponent<adsim::AdSafeArea>()->bottom = false;
    // The pill is hidden but the Text inside it is returned, so showing the countdown means
    // activating the text's parent.
    pill->sceneObject()->SetActive(false);
    return text;
}

// An object that is not found is skipped silently, so renaming a bar in its own builder drops its
// banner room without an error.
void KeepClearOfBanner(Scene& scene, const char* name, bool shrink) {
    if (SceneObject* o = scene.FindObject(name))
        o->AddComponent<adsim::AdSafeArea>()->shrink = shrink;
}

// Hides the notice pop-up of the gameplay interstitial a moment after it appears.
class NoticeAutoHide : public Component {
  public:
    const char* TypeName() const override { return "NoticeAutoHide"; }
    float seconds = 3.0f;
    // Starts a fresh wait on every activation, so whoever shows the notice only has to activate
    // it.
    void OnEnable() override { StartRoutine(HideLater()); }

  private:
    Routine HideLater() {
        co_await RealSeconds(seconds);
        // Deactivates the whole notice, text included, which leaves it ready for the next
        // OnEnable.
        sceneObject()->SetActive(false);
    }
};

// Builds the notice and the timer that drives it. The timer sits on an object of its own rather
// than on the notice, because the notice spends most of its time inactive.
TimerBasedFunctionInvoker* AddGameplayInterstitialTimer(Scene& scene, Transform* canvas,
                                                        PeekaroUIManager* ui) {
    RectTransform* notice =
        Element(scene, "Interstitial notice", canvas, screens::kCentre, {0, 260}, {900, 230});
    auto* back = notice->sceneObject()->AddComponent<ui::Image>();
    back->sprite = Sprites::Get("shape:panel:56:#ffffff:#ffd54a:6");
    back->type = ui::ImageType::Sliced;
    back->raycastTarget = false;
    // Stretched with a negative size, which insets the text: 900 x 230 less 60 and 30 leaves 840 x
    // 200.
    RectTransform* textRt = Element(scene, "Text", notice, screens::kStretch, {0, 0}, {-60, -30});
    auto* text = textRt->sceneObject()->AddComponent<ui::Text>();
    text->fontSize = 48;
    text->color = Color::FromRgba8(34, 51, 90);
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->raycastTarget = false;
    notice->sceneObject()->AddComponent<NoticeAutoHide>();
    notice->sceneObject()->SetActive(false);

    SceneObject* o = scene.CreateObject("Gameplay interstitial timer");
    auto* timer = o->AddComponent<TimerBasedFunctionInvoker>();
    timer->panelPopUpWithTimerObj = notice->sceneObject();
    timer->contentText = text;
    // Looks the level up on each call instead of once here, because no level may exist yet when
    // the scene is built; nullopt tells the timer so. The view's callbacks keep a Ref and test it
    // again on every use, so a view that outlives its level reads 0 or false and its reset does
    // nothing.
    timer->findLevel = []() -> std::optional<TimedAdLevelView> {
        if (!PeekaroLevel::Instance) return std::nullopt;
        Ref<PeekaroLevel> level = PeekaroLevel::Instance;
        TimedAdLevelView view;
        view.totalItemsCollectedInSection = [level] {
            return level ? level->totalItemsCollectedInSection : 0;
        };
        view.resetItemsCollectedInSection = [level] {
            if (level) level->totalItemsCollectedInSection = 0;
        };
        view.itemsLeftToUnlockNewArea = [level] {
            return level ? level->ItemsLeftToUnlockNewArea() : 0;
        };
        // The cast to int comes before the subtraction. With three areas, index 2 gives 2 >= 2,
        // true. With an empty list the right side is -1, so index 0 counts as the last area,
        // whereas an unsigned 0 - 1 would wrap to a huge number.
        view.inLastSearchArea = [level] {
            return level && level->currentSearchAreaIndex >=
                                static_cast<int>(level->searchAreaList.size()) - 1;
        };
        return view;
    };
    Ref<PeekaroUIManager> uiRef(ui);
    // Holds a Ref rather than the raw pointer, so once the manager is gone the timer's event does
    // nothing.
    timer->funcToCallAfterNSeconds.AddPersistentListener([uiRef] {
        if (uiRef) uiRef->ShowInterStitialAd();
    });
    return timer;
}

}  // namespace

void AddGameplayScreenAdsPart() {
    AddGameplayScenePart("Ads", 70, [](GameplaySceneContext& c) {
        // Runs when the scene's parts are built, not when the part is added, so the lookup sees
        // the canvas only if the interface was built earlier.
        SceneObject* canvas = c.scene.FindObject("Gameplay Canvas");
        if (!canvas) return;
        KeepClearOfBanner(c.scene, "TopBar", false);
        SceneObject* o = c.scene.CreateObject("Screen ads");
        auto* handler = o->AddComponent<ScreenAdsHandler>();
        handler->screenName = screenName::gamePlay;
        handler->timerText = CountdownLabel(c.scene, canvas->transform(), 230);
        AddGameplayInterstitialTimer(c.scene, canvas->transform(),
                                     canvas->GetComponent<PeekaroUIManager>());
    });
}

// Returns the main menu's handler, or null without a menu canvas. The premium list's handler is
// optional and is not returned.
ScreenAdsHandler* AddMenuScreenAds(Scene& scene) {
    SceneObject* canvas = scene.FindObject("Menu canvas");
    if (!canvas) return nullptr;
    KeepClearOfBanner(scene, "Top bar", false);
    KeepClearOfBanner(scene, "Level selection panel", true);
    SceneObject* o = scene.CreateObject("Screen ads");
    auto* handler = o->AddComponent<ScreenAdsHandler>();
    handler->screenName = screenName::mainMenu;
    handler->timerText = CountdownLabel(scene, canvas->transform(), 240);

    // The premium list is a level list of its own: entering it asks for its interstitial.
    if (SceneObject* premium = scene.FindObject("Premium panel")) {
        // A child of the premium panel, so it is active only while that panel is and its start
        // waits for the first opening.
        SceneObject* listAds = scene.CreateObject("Screen ads", premium->transform());
        auto* listHandler = listAds->AddComponent<ScreenAdsHandler>();
        listHandler->screenName = screenName::levelSelection;
        // Both handlers write to the same countdown label, so a change to its text or visibility
        // by one affects the other.
        listHandler->timerText = handler->timerText;
        // Its first opening starts it; every later one runs its screen start again.
        if (SceneObject* button = scene.FindObject("Premium button"))
            if (auto* b = button->GetComponent<ui::Button>()) {
                Ref<ScreenAdsHandler> h(listHandler);
                // The started() test keeps the first press from asking twice: until the handler
                // has started, its own start covers the entry and this listener stays out.
                b->onClick.AddPersistentListener([h] {
                    if (h && h->started()) h->NextBtnOnLevelSelection();
                });
            }
    }
    return handler;
}

}  // namespace peekaro
