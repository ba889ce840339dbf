// The store sheet: a row per power-up with its price and a free video, and the notice when
// no video is ready.

#include <string>

#include "game/common/GameTypes.h"
#include "game/menu/MainMenuManager.h"
#include "game/menu/Store.h"
#include "game/screens/layout/MainMenuArt.h"
#include "game/screens/menu/MainMenuScene.h"
#include "game/screens/menu/MenuPanels.h"

namespace peekaro::screens::menu {

using namespace menuart;

// Builds two separate overlays, the store sheet and the no-video notice, and leaves both hidden.
// The Store component is the result; the two closing controls come back through the reference
// parameters, so the caller can treat them like its other back controls.
Store* StorePanel(Scene& scene, Transform* root, MainMenuManager* manager, ui::Button*& closeOut,
                  ui::Button*& noticeOkOut) {
    SceneObject* panel = nullptr;
    Transform* card = Sheet(scene, root, "Store panel", "Store", {960, 1250}, panel, closeOut);
    SceneObject* storeObject = scene.CreateObject("Store");
    auto* store = storeObject->AddComponent<Store>();
    store->panelObj = panel;
    Ref<MainMenuManager> m(manager);
    // Closing goes through the manager rather than hiding the panel here; with no manager the
    // press does nothing.
    closeOut->onClick.AddPersistentListener([m] {
        if (m) m->CloseStorePanel();
    });

    // One row feeds both the look and the behaviour: the price shown and the price charged come
    // from the same field, and type selects the label field and the purchase call.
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
    // The bound must match the number of rows in the table.
    for (int i = 0; i < 3; ++i) {
        const Row& r = rows[i];
        // The offsets are -210, -550 and -890: a step of 340 with a height of 310 leaves 30 units
        // between rows.
        ui::Image* row = Panel(scene, std::string(r.name) + " row", card, kTopStretch,
                               {0, -210 - 340.0f * static_cast<float>(i)}, {-60, 310},
                               "shape:panel:44:#ffffff:#c5d3ee:5");
        Transform* t = row->transform();
        // The disc spans 24 to 224 and the icon 44 to 204, so both centre on 124. Changing one
        // size means shifting its offset to keep them concentric.
        Picture(scene, "Icon back", t, kLeftMiddle, {24, 0}, {200, 200}, "shape:circle",
                Hex("#e3efff"));
        Picture(scene, "Icon", t, kLeftMiddle, {44, 0}, {160, 160}, r.emoji);
        Label(scene, "Name", t, kLeftMiddle, {250, 86}, {600, 70},
              std::string("<b>") + r.name + "</b>", 56, Hex("#22335a"), ui::TextAnchor::MiddleLeft);
        Label(scene, "What", t, kLeftMiddle, {250, 30}, {600, 50}, r.what, 36, Hex("#6a7a99"),
              ui::TextAnchor::MiddleLeft);
        // The conditional below yields the store's field itself, not a copy, so the assignment
        // puts this label into it. A type that is neither Magnifier nor Compass lands in the
        // hourglass field.
        ui::Text* remaining = Label(scene, "Remaining", t, kLeftMiddle, {250, -24}, {600, 50},
                                    "Remaining: 0", 38, Hex("#3a7bd5"), ui::TextAnchor::MiddleLeft);
        (r.type == PowerUpType::Magnifier ? store->remainingMagnifierTxt
         : r.type == PowerUpType::Compass ? store->remainingCompassTxt
                                          : store->remainingHourGlassTxt) = remaining;

        // This button spans 250 to 550 and the video button 570 to 870, leaving 20 units between
        // them and 30 to the edge of a row 900 wide.
        ui::Button* buy = PanelButton(scene, "Buy with coins", t, kLeftMiddle, {250, -96},
                                      {300, 96}, "shape:panel:44:#ffb020:#ffffff:5");
        Picture(scene, "Coin", buy->transform(), kLeftMiddle, {14, 0}, {70, 70}, "emoji:1FA99");
        // Narrowed by 90 and shifted right by 36, so the number is centred in the space beside the
        // coin rather than across the whole button.
        Label(scene, "Price", buy->transform(), kStretch, {36, 2}, {-90, 0},
              "<b>" + std::to_string(r.price) + "</b>", 50);
        ui::Button* video = PanelButton(scene, "Watch a video", t, kLeftMiddle, {570, -96},
                                        {300, 96}, "shape:panel:44:#8e5cff:#ffffff:5");
        Picture(scene, "Clapper", video->transform(), kLeftMiddle, {14, 0}, {70, 70},
                "emoji:1F3AC");
        Label(scene, "Free", video->transform(), kStretch, {36, 2}, {-90, 0}, "<b>Free</b>", 50);

        // Taken by value for the listeners, which run long after the row table has gone out of
        // scope.
        const int price = r.price;
        const PowerUpType type = r.type;
        // The type is fixed per row, so at most one of these tests matches and a press makes at
        // most one purchase call.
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
    // The notice hangs from its own dimmer under the root, not from the store's panel, so either
    // can be shown or hidden without the other.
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
    // The OK press hides the notice directly, with no call to the manager or the store. The Ref is
    // checked first, in case the object is gone.
    Ref<SceneObject> noticeObject(noticeDim->sceneObject());
    noticeOkOut->onClick.AddPersistentListener([noticeObject] {
        if (SceneObject* o = noticeObject.get()) o->SetActive(false);
    });
    // Gives the store the dimmer's object, so switching that one on brings up the whole notice.
    store->noVideoAvailObj = noticeDim->sceneObject();
    panel->SetActive(false);
    noticeDim->sceneObject()->SetActive(false);
    return store;
}

}  // namespace peekaro::screens::menu
