// Item list order and counts, the pop-up beside a find, arrivals, coins and misses, and a flight
// still in the air when an area unlock rebuilds the list.

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

class ItemListTest : public HudTest {};

// Kinds 0 to 4; unlocked objects of kinds 3, 1, 3, 3 and a coin.
nlohmann::json KindTableLevel() {
    nlohmann::json level = SmallLevelJson();
    SetKinds(level, 5);
    SetKind(level, "a0", 3);
    SetKind(level, "a1", 1);
    SetKind(level, "a2", 3);
    SetKind(level, "a3", 3);
    return level;
}

TEST_F(ItemListTest, EntriesFollowTheKindTableAndCoinsNeverCount) {
    StartLevel(KindTableLevel());
    ASSERT_EQ(ui->scrollViewItemsList.size(), 2u);
    EXPECT_EQ(Entry(0)->uniqueIndex, 1);
    EXPECT_EQ(EntryText(0), "0/1");
    EXPECT_EQ(Entry(1)->uniqueIndex, 3);
    EXPECT_EQ(EntryText(1), "0/3");
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "0/4");
    EXPECT_EQ(Object("a1")->scrollViewIndex, 0);
    for (const char* id : {"a0", "a2", "a3"}) EXPECT_EQ(Object(id)->scrollViewIndex, 1) << id;
    // The entries are exactly the content's children, in order.
    ASSERT_EQ(ui->scrollViewContentTrans->childCount(), 2);
    EXPECT_EQ(ui->scrollViewContentTrans->GetChild(1), Entry(1)->transform());
}

TEST_F(ItemListTest, FlightCountsAtOnceAndMarksTheEntryOnArrival) {
    StartLevel(KindTableLevel());
    const int framesBefore = Time::frameCount();
    Input::PushPointer({PointerEvent::Kind::Down, 0, ScreenOf("a1")});
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, ScreenOf("a1")});
    Step();
    // The release frame already recorded the find and hid the object.
    EXPECT_EQ(Time::frameCount(), framesBefore + 2);
    EXPECT_FALSE(Find("a1")->activeSelf());
    EXPECT_EQ(ui->totalItemsCollected, 1);
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "0/4");  // refreshed on arrival only
    EXPECT_EQ(Ui("SpawnedUI")->transform()->childCount(), 1);
    EXPECT_TRUE(ui->contentOnClick->activeSelf());
    EXPECT_EQ(ui->itemRemainingText->text, "1/1");

    Wait(2.1f);
    EXPECT_EQ(EntryText(0), "1/1");
    EXPECT_TRUE(Entry(0)->tickImage->activeSelf());
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "1/4");
    EXPECT_FALSE(ui->contentOnClick->activeSelf());
    EXPECT_EQ(Ui("SpawnedUI")->transform()->childCount(), 0);
    // A completed kind stays in the list with its tick.
    EXPECT_EQ(ui->scrollViewItemsList.size(), 2u);
    EXPECT_EQ(level->totalItemsCollectedInSection, 1);
}

TEST_F(ItemListTest, PopUpShowsTheNextCountOfTheKind) {
    StartLevel(KindTableLevel());
    Tap(ScreenOf("a0"));
    Wait(2.1f);
    EXPECT_EQ(EntryText(1), "1/3");
    Tap(ScreenOf("a2"));
    EXPECT_EQ(ui->itemRemainingText->text, "2/3");
    EXPECT_EQ(ui->itemClickImage->sprite.key, "emoji:1F3A9");
}

TEST_F(ItemListTest, PopUpOffsetsBySideOfTheScreen) {
    struct Case {
        float worldX;
        float offset;  // reference units
    };
    // The camera looks at x = 0 over a 540 pixel wide screen; the middle counts as the left.
    for (const Case c : {Case{1.0f, -300.0f}, Case{-1.0f, 80.0f}, Case{0.0f, 80.0f}}) {
        SCOPED_TRACE(c.worldX);
        nlohmann::json level = KindTableLevel();
        SetX(level, "a0", c.worldX);
        for (auto& o : level["objects"])
            if (o.value("id", "") == "a0") o["transform"]["position"][1] = 2.0f;
        // Each case starts from an unplayed level.
        for (int k = 0; k < 8; ++k) SaveSystem::ResetDetectableItemCollectedState(0, 0, k);
        engine = std::make_unique<Engine>();
        StartLevel(level);
        camera->transform()->SetPosition({0, camera->transform()->position().y, -10});
        Step();
        const Vec2 at = ScreenOf("a0");
        Tap(at);
        const float scale = ui::UiTree::RootCanvasOf(hud.canvas->transform())->scaleFactor();
        const Vec2 popup = PivotOf(ui->contentOnClick.get());
        EXPECT_NEAR(popup.x - at.x, c.offset * scale, 0.5f);
        EXPECT_NEAR(popup.y, at.y, 0.5f);
    }
}

TEST_F(ItemListTest, CoinCreditsAtTheStartOfItsFlightAndNeverCounts) {
    StartLevel(KindTableLevel());
    const int coinsBefore = SaveSystem::TotalCoins();
    Tap(ScreenOf("c0"));
    Step();
    EXPECT_EQ(SaveSystem::TotalCoins(), coinsBefore + 100);
    EXPECT_FALSE(Find("c0")->activeSelf());
    EXPECT_TRUE(ui->coins->transform()->parent()->Find("Temp Coins"));
    Wait(2.1f);
    EXPECT_FALSE(ui->coins->transform()->parent()->Find("Temp Coins"));
    EXPECT_TRUE(ui->twoXCoinsPanal->activeSelf());
    EXPECT_EQ(ui->totalItemsCollected, 0);
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "0/4");
    EXPECT_EQ(EntryText(0), "0/1");
    EXPECT_EQ(EntryText(1), "0/3");
    EXPECT_EQ(ui->coinsValue->text, std::to_string(coinsBefore + 100));

    // No video is ever ready here: the message shows, nothing is credited, the offer stays.
    Press(Ui("TwoXCoinsPanel/Card/DoubleButton"));
    EXPECT_TRUE(ui->noVideoAvailableText->activeSelf());
    Wait(1.1f + 3.1f);
    EXPECT_FALSE(ui->noVideoAvailableText->activeSelf());
    EXPECT_EQ(ui->noVideoAvailableText->transform()->localScale().x, 0.0f);
    EXPECT_EQ(SaveSystem::TotalCoins(), coinsBefore + 100);
    EXPECT_TRUE(ui->twoXCoinsPanal->activeSelf());
    Press(Ui("TwoXCoinsPanel/Card/NoThanksButton"));
    EXPECT_FALSE(ui->twoXCoinsPanal->activeSelf());
}

TEST_F(ItemListTest, MissShowsAMarkerAndVibratesOnlyWhenSwitchedOn) {
    StartLevel(KindTableLevel());
    int shakes = 0;
    Device::onScreenShake.AddListener([&](float) { ++shakes; });
    for (bool vibration : {true, false}) {
        SCOPED_TRACE(vibration);
        SaveSystem::IsVibrationOn(vibration);
        shakes = 0;
        Tap(ScreenOf("bush"));
        EXPECT_EQ(Ui("SpawnedUI")->transform()->childCount(), 1);
        EXPECT_EQ(Ui("SpawnedUI")->transform()->GetChild(0)->sceneObject()->name, "WrongClick");
        EXPECT_EQ(shakes > 0, vibration);
        Wait(1.1f);
        EXPECT_EQ(Ui("SpawnedUI")->transform()->childCount(), 0);
    }
    Device::onScreenShake.RemoveAllListeners();
    EXPECT_EQ(ui->totalItemsCollected, 0);
}

// Area 0 holds kinds 0, 1, 0, 3 and area 1 brings kind 2, so the unlock moves kind 3 from list
// position 2 to 3 while the last find of area 0 is still flying towards position 2.
TEST_F(ItemListTest, FlightInTheAirWhenTheListIsRebuiltCountsOnceOnItsOwnEntry) {
    nlohmann::json doc = SmallLevelJson();
    SetKinds(doc, 4);
    SetKind(doc, "a3", 3);
    SetKind(doc, "b1", 2);
    StartLevel(doc);
    Tap(ScreenOf("a0"));
    Tap(ScreenOf("a1"));
    Wait(2.1f);
    ASSERT_EQ(ui->scrollViewItemsList.size(), 3u);
    ASSERT_EQ(Entry(2)->uniqueIndex, 3);
    Tap(ScreenOf("a2"));
    Step(20);
    Tap(ScreenOf("a3"));  // aims at position 2
    Wait(2.5f);           // a2 arrives, the area unlocks, the list is rebuilt, then a3 arrives
    ASSERT_EQ(level->currentSearchAreaIndex, 1);
    ASSERT_EQ(ui->scrollViewItemsList.size(), 4u);
    EXPECT_EQ(Entry(2)->uniqueIndex, 2);
    EXPECT_EQ(EntryText(2), "0/1");
    EXPECT_FALSE(Entry(2)->tickImage->activeSelf());
    EXPECT_EQ(Entry(3)->uniqueIndex, 3);
    EXPECT_EQ(EntryText(3), "1/2");  // a3 of area 0 and b2 of area 1
    EXPECT_EQ(EntryText(0), "2/2");
    EXPECT_EQ(EntryText(1), "1/2");
    EXPECT_EQ(ui->totalItemsCollected, 4);
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "4/7");
}

TEST_F(ItemListTest, PressingAnEntryScrollsItIntoView) {
    nlohmann::json level = SmallLevelJson();
    SetKinds(level, 6);
    // Eight kinds' worth of entries do not fit the strip: give area 0 kinds 0..3 and the coin.
    SetKind(level, "a2", 2);
    SetKind(level, "a3", 3);
    SetKind(level, "b0", 4);
    SetKind(level, "b1", 5);
    SaveSystem::SetCurrentLevelSearchAreaIndex(ModeType::Normal, 0, 1);
    StartLevel(level);
    ASSERT_EQ(ui->scrollViewItemsList.size(), 6u);
    RectTransform* content = ui->scrollViewContentTrans.get();
    const float before = content->anchoredPosition().x;
    ui->ScrollViewBtnClicked(5);
    Wait(0.6f);
    EXPECT_LT(content->anchoredPosition().x, before - 100);
    // The last entry is now inside the strip's viewport.
    Rect view = ui::RectTransformUtility::GetScreenRect(ui->scrollRect->viewport.get());
    Rect last =
        ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(Entry(5)->transform()));
    EXPECT_LE(last.x + last.width, view.x + view.width + 1);
    EXPECT_GE(ui->scrollRect->horizontalNormalizedPosition(), 0.0f);
    EXPECT_LE(ui->scrollRect->horizontalNormalizedPosition(), 1.0f);
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

TEST_F(ItemListTest, WithoutALevelTheListIsLeftAsItWasAndTheErrorLogged) {
    StartLevel(KindTableLevel());
    const size_t entries = ui->scrollViewItemsList.size();
    Destroy(level->sceneObject());
    Step();
    ASSERT_FALSE(PeekaroLevel::Instance);
    log::Capture capture;
    ui->StartRoutine(ui->SetItemsInTheScroller());
    Step(2);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "PeekaroLevel.Instance == null"));
    EXPECT_EQ(ui->scrollViewItemsList.size(), entries);
    EXPECT_EQ(ui->scrollViewContentTrans->childCount(), static_cast<int>(entries));
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "0/4");
}

}  // namespace
}  // namespace peekaro::testing

namespace peekaro::testing {
namespace {

// The automatic collection driver sends coins along the inventory path too.
TEST_F(ItemListTest, CoinSentIntoTheInventoryCountsNothingAndMarksNoEntry) {
    StartLevel(KindTableLevel());
    DetectableObject* coin = Object("c0");
    ASSERT_TRUE(coin && coin->IsCoin());
    ui->StartRoutine(ui->ObjectDetected(coin));
    Step();
    EXPECT_FALSE(Find("c0")->activeSelf());
    EXPECT_FALSE(ui->contentOnClick->activeSelf());
    Wait(2.1f);
    EXPECT_EQ(ui->totalItemsCollected, 0);
    EXPECT_EQ(ui->totalItemsCollectedTxt->text, "0/4");
    EXPECT_EQ(EntryText(0), "0/1");
    EXPECT_EQ(EntryText(1), "0/3");
    EXPECT_FALSE(manager->isGameCompleted);
}

}  // namespace
}  // namespace peekaro::testing
