#include "game/screens/gameplay/GameplayHud.h"

#include <string>

#include "engine/core/RectTransform.h"
#include "engine/render/Sprites.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/common/GameTypes.h"
#include "game/screens/layout/UiElement.h"

namespace peekaro {

namespace {

// Palette of the gameplay screen: deep teal bars, warm cream cards, a gold accent.
constexpr const char* kBarSprite = "shape:panel:40:#173a4fe6:#0c2433:4";
constexpr const char* kCardSprite = "shape:panel:36:#fff8ec:#e2c79a:6";
constexpr const char* kPillSprite = "shape:panel:48:#0f2c3de0:#5fb7c9:4";
constexpr const char* kRoundButtonSprite = "shape:panel:60:#ffb23f:#b5651d:6";
constexpr const char* kGreenButtonSprite = "shape:panel:44:#5cc85a:#2f7d32:6";
constexpr const char* kBlueButtonSprite = "shape:panel:44:#4aa3df:#22649a:6";
constexpr const char* kGreyButtonSprite = "shape:panel:44:#c9c1b4:#8a8174:6";
constexpr const char* kBadgeSprite = "shape:panel:30:#e8473b:#ffffff:4";
constexpr Color kTitleColor{0.36f, 0.22f, 0.10f, 1};
constexpr Color kBodyColor{0.30f, 0.27f, 0.24f, 1};

using screens::Anchors;
using screens::kCentre;
using screens::kStretch;

SceneObject* MakeRect(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size) {
    return screens::Element(*parent->sceneObject()->scene(), std::move(name), parent, a, position,
                            size)
        ->sceneObject();
}

RectTransform* RectOf(SceneObject* o) {
    return static_cast<RectTransform*>(o->transform());
}

ui::Image* AddImage(SceneObject* o, const std::string& spriteKey, Color color = Color::White(),
                    bool raycast = false) {
    auto* image = o->AddComponent<ui::Image>();
    if (!spriteKey.empty()) image->sprite = Sprites::Get(spriteKey);
    if (spriteKey.rfind("shape:panel", 0) == 0 || spriteKey.rfind("shape:roundrect", 0) == 0)
        image->type = ui::ImageType::Sliced;
    else if (spriteKey.rfind("emoji:", 0) == 0)
        image->preserveAspect = true;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

ui::Text* AddText(SceneObject* o, std::string text, int size, Color color,
                  ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    auto* label = o->AddComponent<ui::Text>();
    label->text = std::move(text);
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    label->raycastTarget = false;
    return label;
}

ui::Text* Label(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                std::string text, int fontSize, Color color,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    return AddText(MakeRect(parent, std::move(name), a, position, size), std::move(text), fontSize,
                   color, alignment);
}

ui::Image* Picture(Transform* parent, std::string name, Anchors a, Vec2 position, Vec2 size,
                   const std::string& spriteKey) {
    return AddImage(MakeRect(parent, std::move(name), a, position, size), spriteKey);
}

ui::Button* MakeButton(SceneObject* o, ui::Image* graphic, std::function<void()> onPress) {
    auto* button = o->AddComponent<ui::Button>();
    graphic->raycastTarget = true;
    button->targetGraphic = graphic;
    button->pressedScale = 0.92f;
    if (onPress) button->onClick.AddPersistentListener(std::move(onPress));
    return button;
}

// A wide labelled button of a panel.
ui::Button* TextButton(Transform* parent, std::string name, Vec2 position, Vec2 size,
                       const char* sprite, std::string caption, std::function<void()> onPress) {
    SceneObject* o = MakeRect(parent, std::move(name), kCentre, position, size);
    ui::Image* image = AddImage(o, sprite);
    Label(o->transform(), "Caption", kStretch, {0, 4}, {0, 0}, "<b>" + caption + "</b>", 56,
          Color::White());
    return MakeButton(o, image, std::move(onPress));
}

// A full-screen dimmer that catches every tap, with a centred card; returns the card.
struct Panel {
    SceneObject* root = nullptr;
    Transform* card = nullptr;
};

Panel MakePanel(Transform* canvas, std::string name, Vec2 cardSize, std::string title,
                const std::string& emoji) {
    Panel p;
    p.root = MakeRect(canvas, std::move(name), kStretch, {}, {});
    AddImage(p.root, "", Color{0.02f, 0.06f, 0.10f, 0.72f}, true);
    SceneObject* card = MakeRect(p.root->transform(), "Card", kCentre, {0, 0}, cardSize);
    AddImage(card, kCardSprite, Color::White(), true);
    p.card = card->transform();
    SceneObject* ribbon = MakeRect(p.card, "Ribbon", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, 0},
                                   {cardSize.x - 60, 130});
    AddImage(ribbon, "shape:panel:50:#e86a3c:#a8401f:6");
    Label(ribbon->transform(), "Title", kStretch, {0, 4}, {-40, 0}, "<b>" + title + "</b>", 64,
          Color::White());
    if (!emoji.empty())
        Picture(p.card, "Emblem", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}}, {0, -110}, {230, 230}, emoji);
    p.root->SetActive(false);
    return p;
}

// A round icon button with an emoji, a count badge and a video icon (the power-ups).
struct PowerUpButton {
    ui::Button* button = nullptr;
    ui::Text* count = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* videoIcon = nullptr;
};

PowerUpButton MakePowerUpButton(Transform* parent, std::string name, Vec2 position,
                                const std::string& emoji) {
    PowerUpButton b;
    SceneObject* o =
        MakeRect(parent, std::move(name), {{1, 0}, {1, 0}, {0.5f, 0.5f}}, position, {190, 190});
    ui::Image* back = AddImage(o, kRoundButtonSprite);
    Picture(o->transform(), "Icon", kCentre, {0, 4}, {124, 124}, emoji);
    // A round badge for a count of one or two digits; a longer count widens it into a pill,
    // to the left so that it stays on screen, and every digit shows.
    b.badge =
        MakeRect(o->transform(), "CounterBadge", {{1, 1}, {1, 1}, {1, 0.5f}}, {28, -14}, {84, 84});
    AddImage(b.badge, kBadgeSprite);
    auto* fit = b.badge->AddComponent<ui::HorizontalLayoutGroup>();
    fit->padding = {14, 14, 0, 4};
    fit->childAlignment = ui::TextAnchor::MiddleCenter;
    fit->childControlWidth = true;
    fit->childControlHeight = true;
    b.badge->AddComponent<ui::ContentSizeFitter>()->horizontalFit = ui::FitMode::PreferredSize;
    b.badge->AddComponent<ui::LayoutElement>()->minWidth = 84;
    b.count =
        Label(b.badge->transform(), "Count", kStretch, {0, 0}, {0, 0}, "0", 46, Color::White());
    // A number has no place to wrap; the badge is as wide as its digits.
    b.count->horizontalOverflow = ui::HorizontalWrapMode::Overflow;
    b.videoIcon =
        MakeRect(o->transform(), "VideoIcon", {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-14, -14}, {92, 92});
    AddImage(b.videoIcon, "shape:panel:30:#7b4fd6:#ffffff:4");
    Picture(b.videoIcon->transform(), "Play", kCentre, {0, 0}, {60, 60}, "emoji:1F3AC");
    b.videoIcon->SetActive(false);
    b.button = MakeButton(o, back, nullptr);
    return b;
}

// The pulse played when a power-up is earned by video.
TweenAnimation* AddPopAnimation(SceneObject* o) {
    auto* pop = o->AddComponent<TweenAnimation>();
    pop->animationType = TweenAnimationType::Scale;
    pop->endValue = {1.3f, 1.3f, 1};
    pop->duration = 0.25f;
    pop->loops = 2;
    pop->loopType = LoopType::Yoyo;
    pop->ease = Ease::OutQuad;
    pop->autoPlay = false;
    pop->autoKill = false;
    return pop;
}

SceneObject* MakeEntry(Transform* content) {
    SceneObject* o =
        MakeRect(content, "ScrollViewItem", {{0, 1}, {0, 1}, {0.5f, 0.5f}}, {}, {200, 236});
    auto* layout = o->AddComponent<ui::LayoutElement>();
    layout->preferredWidth = 200;
    layout->preferredHeight = 236;
    ui::Image* card = AddImage(o, kCardSprite, Color::White(), true);
    auto* item = o->AddComponent<ScrollViewItem>();
    item->itemImage = Picture(o->transform(), "ItemImage", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
                              {0, -18}, {140, 140}, "");
    item->itemImage->preserveAspect = true;
    SceneObject* countBack = MakeRect(o->transform(), "CountBack",
                                      {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}}, {0, 14}, {150, 58});
    AddImage(countBack, "shape:panel:28:#173a4f:#173a4f:1");
    item->countText =
        Label(countBack->transform(), "Count", kStretch, {0, 2}, {0, 0}, "0/0", 40, Color::White());
    SceneObject* tick =
        MakeRect(o->transform(), "Tick", {{1, 1}, {1, 1}, {0.5f, 0.5f}}, {-22, -22}, {76, 76});
    AddImage(tick, "emoji:2705");
    tick->SetActive(false);
    item->tickImage = tick;
    item->button = MakeButton(o, card, nullptr);
    return o;
}

SceneObject* MakeFlyingPicture(Transform* parent) {
    SceneObject* o = MakeRect(parent, "FlyingPicture", kCentre, {}, {130, 130});
    AddImage(o, "");
    o->GetComponent<ui::Image>()->preserveAspect = true;
    return o;
}

SceneObject* MakeMissMarker(Transform* parent) {
    SceneObject* o = MakeRect(parent, "WrongClick", kCentre, {}, {120, 120});
    AddImage(o, "emoji:274C");
    return o;
}

// Drawn pointing up from its pivot: a gold needle with a dark outline.
SceneObject* MakeArrow(Transform* parent) {
    SceneObject* o = MakeRect(parent, "NavigationArrow", kCentre, {}, {220, 220});
    SceneObject* ring = MakeRect(o->transform(), "Ring", kCentre, {}, {220, 220});
    AddImage(ring, "shape:ring:10", Color{1, 1, 1, 0.85f});
    Picture(o->transform(), "Stem", kCentre, {0, 50}, {34, 120}, "shape:rect")->color =
        Color{0.98f, 0.72f, 0.16f, 1};
    SceneObject* headOutline =
        MakeRect(o->transform(), "HeadOutline", kCentre, {0, 128}, {110, 100});
    AddImage(headOutline, "shape:polygon:3", Color{0.55f, 0.30f, 0.05f, 1});
    SceneObject* head = MakeRect(o->transform(), "Head", kCentre, {0, 126}, {90, 80});
    AddImage(head, "shape:polygon:3", Color{0.98f, 0.72f, 0.16f, 1});
    Picture(o->transform(), "Hub", kCentre, {}, {56, 56}, "shape:circle")->color =
        Color{0.98f, 0.72f, 0.16f, 1};
    return o;
}

// The store panel of the gameplay screen, at the menu store's prices.
GameplayStorePanel MakeStorePanel(Transform* canvas, Ref<PeekaroUIManager> ui) {
    GameplayStorePanel out;
    Panel p = MakePanel(canvas, "StorePanel", {900, 1240}, "Store", "");
    SceneObject* storeObject = MakeRect(p.root->transform(), "Store", kCentre, {}, {0, 0});
    auto* store = storeObject->AddComponent<Store>();
    store->panelObj = p.root;
    Ref<Store> s(store);
    struct Row {
        const char* name;
        const char* emoji;
        int price;
        PowerUpType type;
    };
    const Row rows[] = {
        {"Magnifier", "emoji:1F50D", 300, PowerUpType::Magnifier},
        {"Compass", "emoji:1F9ED", 200, PowerUpType::Compass},
        {"Hourglass", "emoji:23F3", 250, PowerUpType::HourGlass},
    };
    for (int i = 0; i < 3; ++i) {
        const Row r = rows[i];
        SceneObject* row =
            MakeRect(p.card, std::string(r.name) + "Row", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
                     {0, -120 - 330.0f * static_cast<float>(i)}, {820, 300});
        AddImage(row, "shape:panel:40:#ffffff:#e2c79a:5");
        Transform* t = row->transform();
        Picture(t, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {30, 0}, {170, 170}, r.emoji);
        Label(t, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {230, 80}, {560, 70},
              std::string("<b>") + r.name + "</b>", 54, kTitleColor, ui::TextAnchor::MiddleLeft);
        ui::Text* remaining =
            Label(t, "Remaining", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {230, 18}, {560, 54},
                  "Remaining: 0", 40, kBodyColor, ui::TextAnchor::MiddleLeft);
        (r.type == PowerUpType::Magnifier ? store->remainingMagnifierTxt
         : r.type == PowerUpType::Compass ? store->remainingCompassTxt
                                          : store->remainingHourGlassTxt) = remaining;
        SceneObject* buy =
            MakeRect(t, "BuyWithCoins", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {230, -80}, {270, 100});
        ui::Image* buyBack = AddImage(buy, kRoundButtonSprite);
        Picture(buy->transform(), "Coin", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {14, 0}, {70, 70},
                "emoji:1FA99");
        Label(buy->transform(), "Price", kStretch, {34, 2}, {-80, 0},
              "<b>" + std::to_string(r.price) + "</b>", 50, Color::White());
        const int price = r.price;
        const PowerUpType type = r.type;
        MakeButton(buy, buyBack, [s, type, price] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithCoins(price);
                if (type == PowerUpType::Compass) st->BuyCompassWithCoins(price);
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithCoins(price);
            }
        });
        SceneObject* video =
            MakeRect(t, "WatchVideo", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {520, -80}, {270, 100});
        ui::Image* videoBack = AddImage(video, "shape:panel:44:#7b4fd6:#4b2a93:6");
        Picture(video->transform(), "Clapper", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {14, 0}, {70, 70},
                "emoji:1F3AC");
        Label(video->transform(), "Free", kStretch, {34, 2}, {-80, 0}, "<b>Free</b>", 50,
              Color::White());
        MakeButton(video, videoBack, [s, type] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithAds();
                if (type == PowerUpType::Compass) st->BuyCompassWithAds();
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithAds();
            }
        });
    }
    out.closeButton =
        TextButton(p.card, "CloseButton", {0, -530}, {520, 120}, kGreyButtonSprite, "Close", [ui] {
            if (ui) ui->CloseStorePanel();
        });
    // The notice when no video is ready, closed by its own control.
    SceneObject* notice = MakeRect(p.root->transform(), "NoVideoNotice", kStretch, {}, {});
    AddImage(notice, "", Color{0.02f, 0.06f, 0.10f, 0.5f}, true);
    SceneObject* noticeCard = MakeRect(notice->transform(), "Card", kCentre, {}, {720, 420});
    AddImage(noticeCard, kCardSprite, Color::White(), true);
    Label(noticeCard->transform(), "Text", kCentre, {0, 70}, {640, 140}, "Video Not Available", 50,
          kTitleColor);
    Ref<SceneObject> noticeRef(notice);
    TextButton(noticeCard->transform(), "OkButton", {0, -100}, {360, 120}, kBlueButtonSprite, "OK",
               [noticeRef] {
                   if (noticeRef) noticeRef->SetActive(false);
               });
    notice->SetActive(false);
    store->noVideoAvailObj = notice;
    out.store = store;
    return out;
}

}  // namespace

GameplayHud BuildGameplayHud(Scene& scene, const GameplayHudOptions& options) {
    GameplayHud hud;
    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Gameplay Canvas");
    auto* canvas = canvasObject->AddComponent<ui::Canvas>();
    canvas->sortingOrder = options.sortingOrder;
    auto* scaler = canvasObject->AddComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();
    auto* ui = canvasObject->AddComponent<PeekaroUIManager>();
    Ref<PeekaroUIManager> self(ui);
    auto call = [self](void (PeekaroUIManager::*fn)()) {
        return [self, fn] {
            if (self) (self.get()->*fn)();
        };
    };

    // ---- Gameplay menu: the bars and buttons over the level ----
    SceneObject* menu = MakeRect(root, "GameplayMenuPanel", kStretch, {}, {});
    ui->gameplayMenuPanel = menu;
    Transform* m = menu->transform();

    SceneObject* top = MakeRect(m, "TopBar", {{0, 1}, {1, 1}, {0.5f, 1}}, {0, -20}, {-40, 170});
    AddImage(top, kBarSprite, Color::White(), true);
    Transform* t = top->transform();

    SceneObject* pause =
        MakeRect(t, "PauseButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {22, 0}, {128, 128});
    ui::Image* pauseBack = AddImage(pause, kRoundButtonSprite);
    SceneObject* bars = MakeRect(pause->transform(), "Bars", kCentre, {}, {60, 60});
    Picture(bars->transform(), "Left", {{0, 0}, {0, 1}, {0, 0.5f}}, {6, 0}, {18, 0}, "shape:rect")
        ->color = Color::White();
    Picture(bars->transform(), "Right", {{1, 0}, {1, 1}, {1, 0.5f}}, {-6, 0}, {18, 0}, "shape:rect")
        ->color = Color::White();
    MakeButton(pause, pauseBack, call(&PeekaroUIManager::PauseButtonPressed));
    ui->pauseBtnObj = pause;

    SceneObject* storeButton =
        MakeRect(t, "StoreButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {168, 0}, {128, 128});
    ui::Image* storeBack = AddImage(storeButton, kBlueButtonSprite);
    Picture(storeButton->transform(), "Icon", kCentre, {0, 2}, {84, 84}, "emoji:1F6D2");
    MakeButton(storeButton, storeBack, call(&PeekaroUIManager::OpenStorePanel));
    ui->storeBtnObj = storeButton;

    SceneObject* found = MakeRect(t, "FoundCounter", kCentre, {30, 0}, {330, 118});
    AddImage(found, kPillSprite);
    Picture(found->transform(), "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {18, 0}, {84, 84},
            "emoji:1F50E");
    ui->totalItemsCollectedTxt = Label(found->transform(), "Count", {{0, 0}, {1, 1}, {0.5f, 0.5f}},
                                       {46, 2}, {-100, 0}, "<b>0/0</b>", 62, Color::White());

    SceneObject* coinPill =
        MakeRect(t, "CoinCounter", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}}, {-22, 0}, {300, 118});
    AddImage(coinPill, kPillSprite);
    SceneObject* coinIcon = MakeRect(coinPill->transform(), "Coins",
                                     {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}}, {60, 0}, {96, 96});
    AddImage(coinIcon, "emoji:1FA99");
    ui->coins = coinIcon;
    ui->coinsValue = Label(coinPill->transform(), "Value", {{0, 0}, {1, 1}, {0.5f, 0.5f}}, {50, 2},
                           {-120, 0}, "0", 58, Color{1, 0.86f, 0.35f, 1});

    // Bottom bar: level name and the item-list strip.
    SceneObject* bottom =
        MakeRect(m, "BottomBar", {{0, 0}, {1, 0}, {0.5f, 0}}, {0, 20}, {-40, 350});
    AddImage(bottom, kBarSprite, Color::White(), true);
    Transform* b = bottom->transform();
    SceneObject* nameTab =
        MakeRect(b, "LevelNameTab", {{0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}}, {0, 0}, {520, 78});
    AddImage(nameTab, "shape:panel:38:#e86a3c:#a8401f:5");
    ui->levelNameOnBottomBar = Label(nameTab->transform(), "LevelName", kStretch, {0, 2}, {-30, 0},
                                     "Rural Island", 46, Color::White());

    SceneObject* list = MakeRect(b, "ItemList", kStretch, {0, -24}, {-40, -96});
    AddImage(list, "shape:panel:30:#0b2230a0:#0b2230a0:1", Color::White(), true);
    auto* scroll = list->AddComponent<ui::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = ui::MovementType::Clamped;
    // The viewport's pivot sits at its left edge, so scrolling to an entry centres it.
    SceneObject* viewport =
        MakeRect(list->transform(), "Viewport", {{0, 0}, {1, 1}, {0, 0.5f}}, {}, {0, 0});
    SceneObject* content =
        MakeRect(viewport->transform(), "Content", {{0, 0}, {0, 1}, {0, 0.5f}}, {}, {0, 0});
    auto* row = content->AddComponent<ui::HorizontalLayoutGroup>();
    row->spacing = 18;
    row->padding = {18, 18, 10, 10};
    row->childAlignment = ui::TextAnchor::MiddleLeft;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    row->childControlWidth = true;
    row->childControlHeight = true;
    auto* fitter = content->AddComponent<ui::ContentSizeFitter>();
    fitter->horizontalFit = ui::FitMode::PreferredSize;
    scroll->content = RectOf(content);
    scroll->viewport = RectOf(viewport);
    ui->scrollRect = scroll;
    ui->scrollViewContentTrans = RectOf(content);
    ui->scrollViewItemTemplate = [](Transform* parent) { return MakeEntry(parent); };

    // Power-up buttons, right side above the bottom bar.
    PowerUpButton magnifier = MakePowerUpButton(m, "MagnifierButton", {-150, 640}, "emoji:1F50D");
    PowerUpButton compass = MakePowerUpButton(m, "CompassButton", {-150, 860}, "emoji:1F9ED");
    ui->searchPowerBtn = magnifier.button;
    ui->searchPowerCountertxt = magnifier.count;
    ui->searchPowerCounterObj = magnifier.badge;
    ui->searchPowerAdIconObj = magnifier.videoIcon;
    ui->magnifierPopAnimation = AddPopAnimation(magnifier.button->sceneObject());
    ui->navigatePowerBtn = compass.button;
    ui->navigationPowerCountertxt = compass.count;
    ui->navigationPowerCounterObj = compass.badge;
    ui->navigationPowerAdIconObj = compass.videoIcon;
    ui->compassPopAnimation = AddPopAnimation(compass.button->sceneObject());

    // ---- Flying pictures, markers, the arrow, and the pop-up beside a find ----
    SceneObject* spawned = MakeRect(root, "SpawnedUI", kStretch, {}, {});
    ui->spawnedUIReference = RectOf(spawned);
    ui->spawnImageTrans = [](Transform* parent) { return MakeFlyingPicture(parent); };
    ui->wrongClickImage = [](Transform* parent) { return MakeMissMarker(parent); };
    ui->navigationArrow = [](Transform* parent) { return MakeArrow(parent); };

    SceneObject* popup =
        MakeRect(root, "ContentOnClick", {{0, 0}, {0, 0}, {0, 0.5f}}, {}, {220, 104});
    AddImage(popup, "shape:panel:50:#ffffff:#e86a3c:5");
    ui->itemClickImage = Picture(popup->transform(), "ItemImage", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}},
                                 {12, 0}, {80, 80}, "");
    ui->itemClickImage->preserveAspect = true;
    ui->itemRemainingText = Label(popup->transform(), "Remaining", {{0, 0}, {1, 1}, {0.5f, 0.5f}},
                                  {44, 2}, {-100, 0}, "<b>1/1</b>", 48, kTitleColor);
    popup->SetActive(false);
    ui->contentOnClick = popup;

    // ---- Panels, bottom to top ----
    Panel pausePanel = MakePanel(root, "PausePanel", {760, 760}, "Paused", "emoji:23F8");
    Label(pausePanel.card, "Body", kCentre, {0, -20}, {640, 90}, "Take a breather.", 46,
          kBodyColor);
    ui::Button* resume =
        TextButton(pausePanel.card, "ResumeButton", {0, -150}, {520, 130}, kGreenButtonSprite,
                   "Resume", call(&PeekaroUIManager::PausePanelBackButton));
    TextButton(pausePanel.card, "HomeButton", {0, -295}, {520, 130}, kBlueButtonSprite, "Home",
               call(&PeekaroUIManager::PausePanelHomeButton));
    ui->pausePanel = pausePanel.root;

    Panel area = MakePanel(root, "UnlockNewAreaPanel", {820, 820}, "New Area!", "emoji:1F5FA");
    Label(area.card, "Body", kCentre, {0, -30}, {720, 140},
          "A new part of the scene is open.\nMore objects are hiding there!", 44, kBodyColor);
    TextButton(area.card, "PlayButton", {0, -190}, {540, 130}, kGreenButtonSprite, "Play",
               call(&PeekaroUIManager::UnlockNewAreaPlayBtn));
    ui::Button* areaNo =
        TextButton(area.card, "NoThanksButton", {0, -335}, {540, 120}, kGreyButtonSprite,
                   "No Thanks", call(&PeekaroUIManager::UnlockNewAreaNoThanksBtn));
    ui->unlockNewAreaPanel = area.root;

    Panel twoX = MakePanel(root, "TwoXCoinsPanel", {800, 820}, "Coin Found!", "emoji:1FA99");
    Label(twoX.card, "Body", kCentre, {0, -20}, {700, 120},
          "<b><color=#e0a100>+100</color></b> coins\nWatch a video to double them!", 44,
          kBodyColor);
    TextButton(twoX.card, "DoubleButton", {0, -180}, {560, 130}, kGreenButtonSprite, "Double Coins",
               call(&PeekaroUIManager::RewardedVideoToDoubleCoins));
    ui::Button* twoXNo =
        TextButton(twoX.card, "NoThanksButton", {0, -325}, {560, 120}, kGreyButtonSprite,
                   "No Thanks", call(&PeekaroUIManager::CloseTwoXCoinsPanal));
    SceneObject* noVideo = MakeRect(twoX.card, "NoVideoAvailable", kCentre, {0, 440}, {640, 110});
    AddImage(noVideo, "shape:panel:40:#173a4f:#5fb7c9:4");
    Label(noVideo->transform(), "Text", kStretch, {0, 2}, {-30, 0}, "No video available right now",
          40, Color::White());
    noVideo->transform()->SetLocalScale({0, 0, 0});
    noVideo->SetActive(false);
    ui->twoXCoinsPanal = twoX.root;
    ui->noVideoAvailableText = noVideo;

    auto offer = [&](const char* name, const char* title, const char* emoji, const char* body,
                     void (PeekaroUIManager::*watch)(), void (PeekaroUIManager::*close)(),
                     ui::Button*& closeButton) {
        Panel p = MakePanel(root, name, {800, 800}, title, emoji);
        Label(p.card, "Body", kCentre, {0, -30}, {700, 120}, body, 44, kBodyColor);
        TextButton(p.card, "WatchButton", {0, -190}, {560, 130}, kGreenButtonSprite, "Watch Video",
                   call(watch));
        closeButton = TextButton(p.card, "CloseButton", {0, -330}, {560, 120}, kGreyButtonSprite,
                                 "Not Now", call(close));
        return p.root;
    };
    ui::Button* magnifierClose = nullptr;
    ui::Button* compassClose = nullptr;
    ui->magnifierRewardedAdPanel =
        offer("MagnifierRewardedAdPanel", "Out of Magnifiers", "emoji:1F50D",
              "Watch a short video to get\none more magnifier.",
              &PeekaroUIManager::MagnifierRewardedAdBtn,
              &PeekaroUIManager::CloseMagnifierRewardedAdPanel, magnifierClose);
    ui->compassRewardedAdPanel = offer(
        "CompassRewardedAdPanel", "Out of Compasses", "emoji:1F9ED",
        "Watch a short video to get\none more compass.", &PeekaroUIManager::CompassRewardedAdBtn,
        &PeekaroUIManager::CloseCompassRewardedAdPanel, compassClose);

    Panel done = MakePanel(root, "LevelCompletedPanel", {840, 860}, "Well Done!", "emoji:1F3C6");
    SceneObject* stars = MakeRect(done.card, "Stars", kCentre, {0, 10}, {420, 120});
    for (int i = 0; i < 3; ++i)
        Picture(stars->transform(), "Star", kCentre,
                {static_cast<float>(i - 1) * 130, i == 1 ? 16.0f : 0.0f}, {110, 110}, "emoji:2B50");
    ui->levelCompletedPanelLevelNumTxt =
        Label(done.card, "LevelTitle", kCentre, {0, -120}, {760, 90}, " Complete", 56, kTitleColor);
    ui::Button* doneButton =
        TextButton(done.card, "ContinueButton", {0, -290}, {560, 140}, kGreenButtonSprite,
                   "Continue", call(&PeekaroUIManager::CompletedPanelReturnBtn));
    ui->levelCompletedPanel = done.root;

    GameplayStorePanel storePanel;
    storePanel = options.buildStorePanel ? options.buildStorePanel(root) : MakeStorePanel(root, ui);
    ui->store = storePanel.store;
    if (!storePanel.store) storeButton->SetActive(false);

    SceneObject* alert = MakeRect(root, "AlertPopUp", kStretch, {}, {});
    AddImage(alert, "", Color{0.02f, 0.06f, 0.10f, 0.5f}, true);
    SceneObject* alertCard = MakeRect(alert->transform(), "Card", kCentre, {}, {720, 420});
    AddImage(alertCard, kCardSprite, Color::White(), true);
    ui->alertPopUpText = Label(alertCard->transform(), "Text", kCentre, {0, 70}, {640, 140},
                               "Video Not Available", 50, kTitleColor);
    ui::Button* alertOk =
        TextButton(alertCard->transform(), "OkButton", {0, -100}, {360, 120}, kBlueButtonSprite,
                   "OK", call(&PeekaroUIManager::CloseAlertPopUp));
    alert->SetActive(false);
    ui->alertPopUpObj = alert;

    using BackControl = PeekaroUIManager::BackControl;
    ui->backControls = {
        BackControl{pausePanel.root, resume},
        BackControl{area.root, areaNo},
        BackControl{twoX.root, twoXNo},
        BackControl{ui->magnifierRewardedAdPanel, magnifierClose},
        BackControl{ui->compassRewardedAdPanel, compassClose},
        BackControl{done.root, doneButton},
    };
    if (storePanel.store && storePanel.closeButton)
        ui->backControls.push_back(BackControl{storePanel.store->panelObj, storePanel.closeButton});
    ui->backControls.push_back(BackControl{alert, alertOk});

    hud.canvas = canvasObject;
    hud.manager = ui;
    return hud;
}

}  // namespace peekaro
