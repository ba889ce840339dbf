// The store panel of the gameplay screen, at the menu store's prices, with its no-video
// notice.

#include <string>

#include "game/common/GameTypes.h"
#include "game/menu/Store.h"
#include "game/screens/gameplay/HudPanels.h"
#include "game/screens/layout/GameplayArt.h"

namespace peekaro::screens::gameplay {

using namespace gameplayart;

// Writes nothing into the interface manager, unlike the other panel builders: the store and its
// close button go back to the caller, and the panel is reached through the store's panelObj.
GameplayStorePanel MakeStorePanel(Transform* canvas, Ref<PeekaroUIManager> ui) {
    GameplayStorePanel out;
    Panel p = MakePanel(canvas, "StorePanel", {900, 1240}, "Store", "");
    // An object of zero size that draws nothing and only carries the Store component within the
    // panel.
    SceneObject* storeObject = MakeRect(p.root->transform(), "Store", kCentre, {}, {0, 0});
    auto* store = storeObject->AddComponent<Store>();
    store->panelObj = p.root;
    // The buttons' handlers outlive this function, so they hold this Ref and test it on each press
    // instead of keeping a bare pointer.
    Ref<Store> s(store);
    struct Row {
        const char* name;
        const char* emoji;
        int price;
        PowerUpType type;
    };
    // The one place for the prices: a row's number is both printed on its button and passed to the
    // purchase. The loop below runs to 3, so a new row needs that bound raised, a field for its
    // remaining count and a branch in both handlers.
    const Row rows[] = {
        {"Magnifier", "emoji:1F50D", 300, PowerUpType::Magnifier},
        {"Compass", "emoji:1F9ED", 200, PowerUpType::Compass},
        {"Hourglass", "emoji:23F3", 250, PowerUpType::HourGlass},
    };
    for (int i = 0; i < 3; ++i) {
        const Row r = rows[i];
        // Rows hang from the card's top edge at -120, -450 and -780; a height of 300 in steps of
        // 330 leaves gaps of 30.
        SceneObject* row =
            MakeRect(p.card, std::string(r.name) + "Row", {{0.5f, 1}, {0.5f, 1}, {0.5f, 1}},
                     {0, -120 - 330.0f * static_cast<float>(i)}, {820, 300});
        AddImage(row, "shape:panel:40:#ffffff:#e2c79a:5");
        Transform* t = row->transform();
        Picture(t, "Icon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {30, 0}, {170, 170}, r.emoji);
        Label(t, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {230, 80}, {560, 70},
              std::string("<b>") + r.name + "</b>", 54, kTitleColor, ui::TextAnchor::MiddleLeft);
        // The nested conditional below yields the store's field itself, not its value, so the
        // assignment puts this text into the field for the row's own type.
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
        // Stretched over the 270 wide button but 80 narrower, so 190 wide, and moved 34 to the
        // right to make room for the coin.
        Label(buy->transform(), "Price", kStretch, {34, 2}, {-80, 0},
              "<b>" + std::to_string(r.price) + "</b>", 50, Color::White());
        // Copied into locals so that the handler captures plain values; the row and the table are
        // gone by the time it is pressed.
        const int price = r.price;
        const PowerUpType type = r.type;
        MakeButton(buy, buyBack, [s, type, price] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithCoins(price);
                if (type == PowerUpType::Compass) st->BuyCompassWithCoins(price);
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithCoins(price);
            }
        });
        // Starts at 520, which is the coin button's left edge 230 plus its width 270 and a gap of
        // 20.
        SceneObject* video =
            MakeRect(t, "WatchVideo", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {520, -80}, {270, 100});
        ui::Image* videoBack = AddImage(video, "shape:panel:44:#7b4fd6:#4b2a93:6");
        Picture(video->transform(), "Clapper", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}}, {14, 0}, {70, 70},
                "emoji:1F3AC");
        Label(video->transform(), "Free", kStretch, {34, 2}, {-80, 0}, "<b>Free</b>", 50,
              Color::White());
        // Needs no price, so only the type is captured; one matching branch runs per press.
        MakeButton(video, videoBack, [s, type] {
            if (Store* st = s.get()) {
                if (type == PowerUpType::Magnifier) st->BuyMagnifierWithAds();
                if (type == PowerUpType::Compass) st->BuyCompassWithAds();
                if (type == PowerUpType::HourGlass) st->BuyHourGlassWithAds();
            }
        });
    }
    // Closing goes through the interface manager rather than hiding the panel here, so the manager
    // takes part in it.
    out.closeButton =
        TextButton(p.card, "CloseButton", {0, -530}, {520, 120}, kGreyButtonSprite, "Close", [ui] {
            if (ui) ui->CloseStorePanel();
        });
    // The notice when no video is ready, closed by its own control.
    SceneObject* notice = MakeRect(p.root->transform(), "NoVideoNotice", kStretch, {}, {});
    // Half transparent and made after the rows, so the notice dims them while they stay visible
    // behind it.
    AddImage(notice, "", Color{0.02f, 0.06f, 0.10f, 0.5f}, true);
    SceneObject* noticeCard = MakeRect(notice->transform(), "Card", kCentre, {}, {720, 420});
    AddImage(noticeCard, kCardSprite, Color::White(), true);
    Label(noticeCard->transform(), "Text", kCentre, {0, 70}, {640, 140}, "Video Not Available", 50,
          kTitleColor);
    // The OK button hides just the notice, so the store panel beneath stays as it was.
    Ref<SceneObject> noticeRef(notice);
    TextButton(noticeCard->transform(), "OkButton", {0, -100}, {360, 120}, kBlueButtonSprite, "OK",
               [noticeRef] {
                   if (noticeRef) noticeRef->SetActive(false);
               });
    // Starts hidden; the store receives it in the next line and can show it when a video is
    // lacking.
    notice->SetActive(false);
    store->noVideoAvailObj = notice;
    out.store = store;
    return out;
}

}  // namespace peekaro::screens::gameplay
