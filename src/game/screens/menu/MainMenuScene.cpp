#include "game/screens/menu/MainMenuScene.h"

#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprites.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/PremiumLevelSelection.h"
#include "game/menu/SettingsPanel.h"
#include "game/menu/Store.h"
#include "game/save/SaveSystem.h"
#include "game/screens/LoadingScreen.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/LevelFileFacts.h"
#include "game/sound/AudioManager.h"
#include "game/sound/SoundBankBuilder.h"

namespace peekaro {

using namespace menuart;

namespace {

struct Place {
    const char* name;
    const char* emoji;
};

// Names for levels whose file is missing or names none; a level file's "meta" gives its own.
constexpr Place kNormalPlaces[] = {
    {"Rural Island", "emoji:1F3DD"},   {"Harbour Town", "emoji:2693"},
    {"Forest Camp", "emoji:1F3D5"},    {"Winter Village", "emoji:1F3D4"},
    {"Fairground", "emoji:1F3A1"},     {"Market Street", "emoji:1F6D2"},
    {"Sunny Beach", "emoji:1F3D6"},    {"Night City", "emoji:1F303"},
    {"Orchard Valley", "emoji:1F34E"}, {"Desert Oasis", "emoji:1F3DC"},
    {"Castle Gardens", "emoji:1F3F0"}, {"Mountain Pass", "emoji:26F0"},
};
constexpr Place kPremiumPlaces[] = {
    {"Crystal Caves", "emoji:1F48E"}, {"Sky Palace", "emoji:1F3EF"},
    {"Golden Desert", "emoji:1F42A"}, {"Royal Gardens", "emoji:1F451"},
    {"Coral Reef", "emoji:1F420"},    {"Starlit Castle", "emoji:1F3F0"},
};

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 250;

// Level files do not change while the game runs; each is read once however often the menu is
// built again.
const LevelFileFacts& FactsOf(const std::string& path) {
    static std::unordered_map<std::string, LevelFileFacts> read;
    auto it = read.find(path);
    if (it == read.end()) it = read.emplace(path, ReadLevelFileFacts(path)).first;
    return it->second;
}

const SceneSource* LevelSource(ModeType mode, int index) {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    const int build = engine->scenes().GetBuildIndexByName(std::string(ModeTypeName(mode)) +
                                                           std::to_string(index + 1));
    return build >= 0 ? engine->scenes().GetBuildEntry(build) : nullptr;
}

}  // namespace

MenuLevel MenuLevelInfo(ModeType mode, int index) {
    const bool premium = mode == ModeType::Premium;
    const Place* places = premium ? kPremiumPlaces : kNormalPlaces;
    const int count = premium ? static_cast<int>(std::size(kPremiumPlaces))
                              : static_cast<int>(std::size(kNormalPlaces));
    MenuLevel level;
    const Place& place = places[index % count];
    level.displayName = place.name;
    if (index >= count) level.displayName += " " + std::to_string(index / count + 1);
    level.emoji = place.emoji;
    const SceneSource* source = LevelSource(mode, index);
    if (source && !source->jsonPath.empty()) {
        const LevelFileFacts& facts = FactsOf(source->jsonPath);
        if (facts.findables > 0) level.totalItems = facts.findables;
        if (!facts.name.empty()) level.displayName = facts.name;
        if (!facts.face.empty()) level.emoji = facts.face;
    }
    return level;
}

std::vector<MenuLevel> MenuLevels(ModeType mode, int minimum) {
    std::vector<MenuLevel> levels;
    for (int i = 0; LevelSource(mode, i) || i < minimum; ++i)
        levels.push_back(MenuLevelInfo(mode, i));
    return levels;
}

namespace {

// A level's card: face, name, caption, bar, and the play, lock and completed faces on the
// right; the button itself is the card.
LevelSelectionButton* LevelCard(Scene& scene, Transform* parent, const MenuLevel& level, int number,
                                bool premium) {
    RectTransform* card = Element(scene, "Level " + std::to_string(number), parent, kCentre, {0, 0},
                                  {kCardWidth, kCardHeight});
    auto* layout = card->sceneObject()->AddComponent<ui::LayoutElement>();
    layout->preferredWidth = kCardWidth;
    layout->preferredHeight = kCardHeight;

    // The glow behind the card fades in and out on the playable level only.
    ui::Image* glow = Panel(scene, "Highlight", card, kStretch, {0, 0}, {36, 36},
                            "shape:panel:60:#fff3b0:#ffd54a:10", {1, 1, 1, 0});
    glow->raycastTarget = false;
    auto* glowAnimation = glow->sceneObject()->AddComponent<TweenAnimation>();
    glowAnimation->animationType = TweenAnimationType::Fade;
    glowAnimation->endFloat = 0.95f;
    glowAnimation->duration = 0.8f;
    glowAnimation->loops = -1;
    glowAnimation->loopType = LoopType::Yoyo;
    glowAnimation->ease = Ease::InOutSine;
    glowAnimation->autoPlay = false;

    const char* cardSprite =
        premium ? "shape:panel:48:#fff8e7:#f0b429:6" : "shape:panel:48:#ffffff:#b9c8e6:6";
    ui::Image* back = Panel(scene, "Card", card, kStretch, {0, 0}, {0, 0}, cardSprite);
    auto* button = card->sceneObject()->AddComponent<LevelSelectionButton>();
    button->targetGraphic = back;
    button->pressedScale = 0.96f;
    button->levelName = level.displayName;
    button->totalItemsCollectToComplete = level.totalItems;
    button->backgroundHighlightAnimation = glowAnimation;

    Transform* c = back->transform();
    Picture(scene, "Face back", c, kLeftMiddle, {28, 0}, {196, 196}, "shape:circle",
            premium ? Hex("#ffe7a3") : Hex("#d9ecff"));
    Picture(scene, "Face", c, kLeftMiddle, {48, 0}, {156, 156}, level.emoji);
    Label(scene, "Name", c, kLeftMiddle, {250, 62}, {480, 70}, "<b>" + level.displayName + "</b>",
          54, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
    ui::Text* caption = Label(scene, "Status", c, kLeftMiddle, {250, 0}, {480, 56},
                              (premium ? "Premium " : "Level ") + std::to_string(number), 40,
                              Hex("#5a6b8c"), ui::TextAnchor::MiddleLeft);
    button->levelStatusTxt = caption;
    Panel(scene, "Bar back", c, kLeftMiddle, {250, -62}, {460, 40},
          "shape:panel:20:#e3e8f2:#c5d0e6:3");
    ui::Image* fill =
        Picture(scene, "Bar fill", c, kLeftMiddle, {256, -62}, {448, 26}, "", Hex("#4cc764"));
    fill->preserveAspect = false;
    fill->type = ui::ImageType::Filled;
    fill->fillMethod = ui::FillMethod::Horizontal;
    fill->fillOrigin = 0;
    fill->fillAmount = 0;
    button->progressFillImage = fill;

    // Faces on the right.
    ui::Image* play = Picture(scene, "Play face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#34c759"));
    // DejaVu Sans has the play triangle; a little right of centre looks centred.
    Label(scene, "Play arrow", play->transform(), kStretch, {10, 4}, {0, 0}, "\u25B6", 96);
    auto* pulse = play->sceneObject()->AddComponent<TweenAnimation>();
    pulse->animationType = TweenAnimationType::Scale;
    pulse->endValue = {1.12f, 1.12f, 1};
    pulse->duration = 0.5f;
    pulse->loops = -1;
    pulse->loopType = LoopType::Yoyo;
    pulse->ease = Ease::InOutSine;
    pulse->autoPlay = false;
    button->playButtonHighlightAnimation = pulse;
    button->unLockObj = play->sceneObject();

    ui::Image* lock = Picture(scene, "Lock face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#c9d1e0"));
    Picture(scene, "Lock", lock->transform(), kCentre, {0, 0}, {104, 104}, "emoji:1F512");
    button->lockObj = lock->sceneObject();

    ui::Image* done = Picture(scene, "Completed face", c, kRightMiddle, {-40, 0}, {170, 170},
                              "shape:circle", Hex("#ffd54a"));
    Picture(scene, "Check", done->transform(), kCentre, {0, 0}, {110, 110}, "emoji:2705");
    button->completedObj = done->sceneObject();
    lock->sceneObject()->SetActive(false);
    done->sceneObject()->SetActive(false);
    return button;
}

// A vertical scroll list filling `parent` inside `inset`; returns its content.
Transform* ScrollList(Scene& scene, Transform* parent, Vec2 position, Vec2 inset) {
    RectTransform* viewport = Element(scene, "Viewport", parent, kStretch, position, inset);
    viewport->sceneObject()->AddComponent<ui::Image>()->color = {1, 1, 1, 0};
    viewport->sceneObject()->AddComponent<ui::RectMask2D>();
    auto* scroll = viewport->sceneObject()->AddComponent<ui::ScrollRect>();
    scroll->horizontal = false;
    scroll->vertical = true;
    RectTransform* content = Element(scene, "Content", viewport, kTopStretch, {0, 0}, {0, 0});
    auto* column = content->sceneObject()->AddComponent<ui::VerticalLayoutGroup>();
    column->spacing = 34;
    column->padding.top = 28;
    column->padding.bottom = 40;
    column->childAlignment = ui::TextAnchor::UpperCenter;
    column->childControlWidth = false;
    column->childControlHeight = false;
    column->childForceExpandWidth = false;
    column->childForceExpandHeight = false;
    content->sceneObject()->AddComponent<ui::ContentSizeFitter>()->verticalFit =
        ui::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = viewport;
    return content;
}

template <class List>
void FillList(Scene& scene, List* list, Transform* content, ModeType mode, int minimum) {
    const std::vector<MenuLevel> levels = MenuLevels(mode, minimum);
    for (size_t i = 0; i < levels.size(); ++i) {
        LevelSelectionButton* button = LevelCard(scene, content, levels[i], static_cast<int>(i) + 1,
                                                 mode == ModeType::Premium);
        const int index = static_cast<int>(i);
        Ref<LevelSelectionButton> self(button);
        Ref<List> owner(list);
        button->onClick.AddPersistentListener([owner, self, index] {
            if (List* l = owner.get()) {
                l->LevelNameSave(self.get());
                l->LevelButtonPressed(index);
            }
        });
    }
    list->levelContentTrans = content;
}

ui::Text* TopBar(Scene& scene, Transform* root, MainMenuManager* manager) {
    ui::Image* bar = Panel(scene, "Top bar", root, kTopStretch, {0, 0}, {0, 210},
                           "shape:panel:40:#1f3f8f:#15296a:6", {1, 1, 1, 0.94f});
    bar->raycastTarget = true;
    Transform* t = bar->transform();
    Picture(scene, "Logo", t, kLeftMiddle, {34, -6}, {130, 130}, "emoji:1F50D");
    Label(scene, "Title", t, kLeftMiddle, {176, -4}, {420, 120}, "<b>Peekaro</b>", 88,
          Color::White(), ui::TextAnchor::MiddleLeft);

    ui::Image* pill = Panel(scene, "Coins", t, kRightMiddle, {-150, -6}, {330, 110},
                            "shape:panel:55:#0f1d4a:#ffd54a:6");
    pill->raycastTarget = false;
    Picture(scene, "Coin", pill->transform(), kLeftMiddle, {10, 0}, {96, 96}, "emoji:1FA99");
    ui::Text* coins = Label(scene, "Coin count", pill->transform(), kStretch, {36, 2}, {-120, 0},
                            "<b>00</b>", 60, Hex("#ffe17a"));
    ui::Button* plus = PanelButton(scene, "Get coins", t, kRightMiddle, {-34, -6}, {104, 104},
                                   "shape:panel:52:#34c759:#ffffff:6");
    Label(scene, "Plus", plus->transform(), kStretch, {0, 4}, {0, 0}, "<b>+</b>", 80);
    Ref<MainMenuManager> m(manager);
    plus->onClick.AddPersistentListener([m] {
        if (m) m->OpenStorePanel();
    });
    return coins;
}

// The bottom bar's two large buttons.
void BottomBar(Scene& scene, Transform* root, MainMenuManager* manager) {
    ui::Image* bar = Panel(scene, "Bottom bar", root, kBottomStretch, {0, 0}, {0, 230},
                           "shape:panel:40:#1f3f8f:#15296a:6", {1, 1, 1, 0.94f});
    Transform* t = bar->transform();
    Ref<MainMenuManager> m(manager);
    struct Entry {
        const char* name;
        const char* caption;
        const char* emoji;
        const char* sprite;
        float x;
        void (MainMenuManager::*open)();
    };
    const Entry entries[] = {
        {"Store button", "Store", "emoji:1F6D2", "shape:panel:48:#ff9f1c:#ffffff:6", -325,
         &MainMenuManager::OpenStorePanel},
        {"Premium button", "Premium", "emoji:1F451", "shape:panel:48:#a45cff:#ffffff:6", 325,
         &MainMenuManager::OpenPremiumLevelSelection},
    };
    for (const Entry& e : entries) {
        ui::Button* b = PanelButton(scene, e.name, t, kCentre, {e.x, 0}, {390, 150}, e.sprite);
        Picture(scene, "Icon", b->transform(), kLeftMiddle, {22, 0}, {96, 96}, e.emoji);
        Label(scene, "Caption", b->transform(), kStretch, {52, 2}, {-110, 0},
              std::string("<b>") + e.caption + "</b>", 56);
        auto open = e.open;
        b->onClick.AddPersistentListener([m, open] {
            if (MainMenuManager* mm = m.get()) (mm->*open)();
        });
    }
    ui::Button* gear = PanelButton(scene, "Settings button", t, kCentre, {0, 0}, {170, 170},
                                   "shape:panel:85:#3a7bd5:#ffffff:6");
    Picture(scene, "Gear", gear->transform(), kCentre, {0, 0}, {110, 110}, "emoji:2699");
    gear->onClick.AddPersistentListener([m] {
        if (m) m->OpenSettingsPanel();
    });
}

// A centred card on a dimmer with a title and a close control; returns the card.
Transform* Sheet(Scene& scene, Transform* root, const char* name, const char* title, Vec2 size,
                 SceneObject*& panelOut, ui::Button*& closeOut) {
    ui::Image* dim = Dimmer(scene, name, root);
    panelOut = dim->sceneObject();
    ui::Image* card = Panel(scene, "Sheet", dim->transform(), kCentre, {0, -20}, size,
                            "shape:panel:56:#f4f7ff:#ffffff:8");
    Panel(scene, "Title back", card->transform(), kTopStretch, {0, 0}, {0, 170},
          "shape:panel:56:#3a7bd5:#ffffff:8");
    Label(scene, "Title", card->transform(), kTopStretch, {0, -20}, {0, 130},
          std::string("<b>") + title + "</b>", 76);
    closeOut = CloseButton(scene, card->transform());
    static_cast<RectTransform*>(closeOut->transform())->SetAnchoredPosition({20, 20});
    return card->transform();
}

Store* StorePanel(Scene& scene, Transform* root, MainMenuManager* manager, ui::Button*& closeOut,
                  ui::Button*& noticeOkOut) {
    SceneObject* panel = nullptr;
    Transform* card = Sheet(scene, root, "Store panel", "Store", {960, 1250}, panel, closeOut);
    SceneObject* storeObject = scene.CreateObject("Store");
    auto* store = storeObject->AddComponent<Store>();
    store->panelObj = panel;
    Ref<MainMenuManager> m(manager);
    closeOut->onClick.AddPersistentListener([m] {
        if (m) m->CloseStorePanel();
    });

    struct Row {
        const char* name;
        const char* what;
        const char* emoji;
        int price;
        PowerUpType type;
    };
    const Row rows[] = {
        {"Magnifier", "Flies to a hidden object", "emoji:1F50D", kMagnifierPrice,
         PowerUpType::Magnifier},
        {"Compass", "Points to the nearest one", "emoji:1F9ED", kCompassPrice,
         PowerUpType::Compass},
        {"Hourglass", "More time on the clock", "emoji:23F3", kHourGlassPrice,
         PowerUpType::HourGlass},
    };
    Ref<Store> s(store);
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        ui::Image* row = Panel(scene, std::string(r.name) + " row", card, kTopStretch,
                               {0, -210 - 340.0f * static_cast<float>(i)}, {-60, 310},
                               "shape:panel:44:#ffffff:#c5d3ee:5");
        Transform* t = row->transform();
        Picture(scene, "Icon back", t, kLeftMiddle, {24, 0}, {200, 200}, "shape:circle",
                Hex("#e3efff"));
        Picture(scene, "Icon", t, kLeftMiddle, {44, 0}, {160, 160}, r.emoji);
        Label(scene, "Name", t, kLeftMiddle, {250, 86}, {600, 70},
              std::string("<b>") + r.name + "</b>", 56, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
        Label(scene, "What", t, kLeftMiddle, {250, 30}, {600, 50}, r.what, 36, Hex("#6a7a99"),
              ui::TextAnchor::MiddleLeft);
        ui::Text* remaining = Label(scene, "Remaining", t, kLeftMiddle, {250, -24}, {600, 50},
                                    "Remaining: 0", 38, Hex("#3a7bd5"), ui::TextAnchor::MiddleLeft);
        (r.type == PowerUpType::Magnifier ? store->remainingMagnifierTxt
         : r.type == PowerUpType::Compass ? store->remainingCompassTxt
                                          : store->remainingHourGlassTxt) = remaining;

        ui::Button* buy = PanelButton(scene, "Buy with coins", t, kLeftMiddle, {250, -96},
                                      {300, 96}, "shape:panel:44:#ffb020:#ffffff:5");
        Picture(scene, "Coin", buy->transform(), kLeftMiddle, {14, 0}, {70, 70}, "emoji:1FA99");
        Label(scene, "Price", buy->transform(), kStretch, {36, 2}, {-90, 0},
              "<b>" + std::to_string(r.price) + "</b>", 50);
        ui::Button* video = PanelButton(scene, "Watch a video", t, kLeftMiddle, {570, -96},
                                        {300, 96}, "shape:panel:44:#8e5cff:#ffffff:5");
        Picture(scene, "Clapper", video->transform(), kLeftMiddle, {14, 0}, {70, 70},
                "emoji:1F3AC");
        Label(scene, "Free", video->transform(), kStretch, {36, 2}, {-90, 0}, "<b>Free</b>", 50);

        const int price = r.price;
        const PowerUpType type = r.type;
        buy->onClick.AddPersistentListener([s, type, price] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithCoins(price);
                if (type == PowerUpType::Compass) st->BuyCompassWithCoins(price);
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithCoins(price);
            }
        });
        video->onClick.AddPersistentListener([s, type] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithAds();
                if (type == PowerUpType::Compass) st->BuyCompassWithAds();
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithAds();
            }
        });
    }

    // The notice when no video is ready, closed by its own control.
    ui::Image* noticeDim = Dimmer(scene, "No video notice", root);
    ui::Image* notice = Panel(scene, "Notice", noticeDim->transform(), kCentre, {0, 0}, {800, 520},
                              "shape:panel:56:#ffffff:#c5d3ee:6");
    Picture(scene, "Icon", notice->transform(), kCentre, {0, 150}, {130, 130}, "emoji:1F4FA");
    Label(scene, "Title", notice->transform(), kCentre, {0, 40}, {740, 80},
          "<b>No video available</b>", 58, Hex("#22335a"));
    Label(scene, "Text", notice->transform(), kCentre, {0, -40}, {700, 60},
          "Please try again a little later.", 40, Hex("#6a7a99"));
    noticeOkOut = PanelButton(scene, "OK button", notice->transform(), kCentre, {0, -160},
                              {320, 110}, "shape:panel:50:#34c759:#ffffff:6");
    Label(scene, "OK", noticeOkOut->transform(), kStretch, {0, 2}, {0, 0}, "<b>OK</b>", 60);
    Ref<SceneObject> noticeObject(noticeDim->sceneObject());
    noticeOkOut->onClick.AddPersistentListener([noticeObject] {
        if (SceneObject* o = noticeObject.get()) o->SetActive(false);
    });
    store->noVideoAvailObj = noticeDim->sceneObject();
    panel->SetActive(false);
    noticeDim->sceneObject()->SetActive(false);
    return store;
}

// The settings sheet: a row per switch with its icon, name and a sliding knob.
SettingsPanel* SettingsSheet(Scene& scene, Transform* root, MainMenuManager* manager,
                             ui::Button*& closeOut) {
    SceneObject* panel = nullptr;
    Transform* card = Sheet(scene, root, "Settings panel", "Settings", {900, 870}, panel, closeOut);
    auto* settings = scene.CreateObject("Settings")->AddComponent<SettingsPanel>();
    settings->panelObj = panel;
    // The knob's travel to either side of the track's centre, in this art's units.
    settings->toggleOffsetValue = 55;
    Ref<MainMenuManager> m(manager);
    closeOut->onClick.AddPersistentListener([m] {
        if (m) m->CloseSettingsPanel();
    });
    struct Row {
        const char* name;
        const char* emoji;
        void (SettingsPanel::*toggle)();
        Ref<SceneObject> SettingsPanel::*line;
        Ref<RectTransform> SettingsPanel::*knob;
        std::vector<Ref<ui::Image>> SettingsPanel::*images;
    };
    const Row rows[] = {
        {"Sound", "emoji:1F50A", &SettingsPanel::SetSoundToggle, &SettingsPanel::soundLineObj,
         &SettingsPanel::soundToggleImageTrans, &SettingsPanel::soundColorFadeImageList},
        {"Music", "emoji:1F3B5", &SettingsPanel::SetMusicToggle, &SettingsPanel::musicLineObj,
         &SettingsPanel::musicToggleImageTrans, &SettingsPanel::musicColorFadeImageList},
        {"Vibration", "emoji:1F4F3", &SettingsPanel::SetVibrationToggle,
         &SettingsPanel::vibrationLineObj, &SettingsPanel::vibrationToggleImageTrans,
         &SettingsPanel::vibrationColorFadeImageList},
    };
    Ref<SettingsPanel> sp(settings);
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        ui::Image* row = Panel(scene, std::string(r.name) + " row", card, kTopStretch,
                               {0, -210 - 220.0f * static_cast<float>(i)}, {-60, 190},
                               "shape:panel:44:#ffffff:#c5d3ee:5");
        Transform* t = row->transform();
        Picture(scene, "Icon", t, kLeftMiddle, {30, 0}, {120, 120}, r.emoji);
        SceneObject* line =
            Picture(scene, "Off line", t, kLeftMiddle, {24, 0}, {132, 14}, "", Hex("#ff4d4d"))
                ->sceneObject();
        Label(scene, "Name", t, kLeftMiddle, {180, 0}, {360, 80},
              std::string("<b>") + r.name + "</b>", 58, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
        ui::Button* track = PanelButton(scene, "Switch", t, kRightMiddle, {-40, 0}, {220, 100},
                                        "shape:panel:50:#ffffff:#ffffff:0");
        track->pressedScale = 1.0f;
        RectTransform* knob = Element(scene, "Knob", track->transform(), kCentre, {0, 0}, {84, 84});
        auto* knobImage = knob->sceneObject()->AddComponent<ui::Image>();
        knobImage->sprite = Sprites::Get("shape:circle");
        knobImage->raycastTarget = false;
        (settings->*r.line) = line;
        (settings->*r.knob) = knob;
        (settings->*r.images) = {Ref<ui::Image>(track->sceneObject()->GetComponent<ui::Image>())};
        auto toggle = r.toggle;
        track->onClick.AddPersistentListener([sp, toggle] {
            if (SettingsPanel* p = sp.get()) (p->*toggle)();
        });
    }
    return settings;
}

}  // namespace

void BuildMainMenuScene(Scene& scene) {
    SceneObject* cam = scene.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Hex("#3a7bd5");

    SceneObject* canvasObject = scene.CreateObject<RectTransform>("Menu canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    Transform* root = canvasObject->transform();

    ui::Image* backdrop = Picture(scene, "Backdrop", root, kStretch, {0, 0}, {0, 0}, "bg:meadow");
    backdrop->preserveAspect = false;
    Picture(scene, "Sky tint", root, kStretch, {0, 0}, {0, 0}, "shape:gradient:#1b2a6b99:#3a7bd533")
        ->preserveAspect = false;

    SceneObject* managerObject = scene.CreateObject("Main menu");
    auto* manager = managerObject->AddComponent<MainMenuManager>();
    AddMenuSoundBank(scene);

    // The level list of the normal mode.
    RectTransform* listRt =
        Element(scene, "Level selection panel", root, kStretch, {0, 10}, {0, -460});
    Label(scene, "Heading", listRt, kTopStretch, {0, -6}, {-80, 100}, "<b>Choose a place</b>", 64,
          Color::White());
    Transform* listContent = ScrollList(scene, listRt, {0, -56}, {0, -112});
    auto* list = managerObject->AddComponent<LevelSelection>();
    list->modeType = ModeType::Normal;
    list->panelObj = listRt->sceneObject();
    FillList(scene, list, listContent, ModeType::Normal, 3);
    manager->levelSelectionScript = list;

    TopBar(scene, root, manager);
    BottomBar(scene, root, manager);
    manager->coinsTxt = scene.FindObject("Coin count")->GetComponent<ui::Text>();

    // The premium list on a sheet of its own.
    SceneObject* premiumPanel = nullptr;
    ui::Button* premiumClose = nullptr;
    Transform* premiumCard = Sheet(scene, root, "Premium panel", "Premium Levels", {1000, 1300},
                                   premiumPanel, premiumClose);
    Label(scene, "Subtitle", premiumCard, kTopStretch, {0, -176}, {-80, 60},
          "Play them in any order", 40, Hex("#6a7a99"));
    // Below the subtitle down to a margin above the sheet's rounded bottom corners, so the
    // cards below the fold are cut off inside the sheet.
    Transform* premiumContent = ScrollList(scene, premiumCard, {0, -84}, {0, -312});
    auto* premium = managerObject->AddComponent<PremiumLevelSelection>();
    premium->panelObj = premiumPanel;
    FillList(scene, premium, premiumContent, ModeType::Premium, 3);
    manager->premiumLevelSelectionScript = premium;
    Ref<MainMenuManager> m(manager);
    premiumClose->onClick.AddPersistentListener([m] {
        if (m) m->ClosePremiumLevelSelection();
    });
    premiumPanel->SetActive(false);

    ui::Button* storeClose = nullptr;
    ui::Button* noticeOk = nullptr;
    manager->storeScript = StorePanel(scene, root, manager, storeClose, noticeOk);
    ui::Button* settingsClose = nullptr;
    manager->settingspanelScript = SettingsSheet(scene, root, manager, settingsClose);
    manager->backButtons = {noticeOk, storeClose, premiumClose, settingsClose};

    BuildLoadingScreen(scene, true);
}

}  // namespace peekaro
