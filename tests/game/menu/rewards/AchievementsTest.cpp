// Achievement rows, the panel's slide-in and the reward pop-up, through real frames and taps:
// progress below, at and beyond a threshold, claiming once whatever is pressed, rows of one kind
// kept apart by their thresholds, and what a restart finds.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTree.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/AchievementPanelButton.h"
#include "game/menu/rewards/PowerUpRewardPanel.h"
#include "game/save/SaveSystem.h"

namespace peekaro::testing {
namespace {

// Builds an achievement panel, its rows and a reward pop-up by hand, then plays them with stepped
// frames and taps at screen positions. A claim goes from the row's button to AchievementUnlocked
// with the row's index; during that call the power-up is granted, the row is stored as completed
// and the pop-up appears, while the row's done mark waits for the pop-up to close. Tests that
// claim set the progress first, add rows, then call OpenPanel, which initializes, opens and waits
// out the slide. The panel's list and the fixture's list hold the rows in the same order, so one
// index serves both.
class AchievementsTest : public MenuTest {
  protected:
    struct RowPlan {
        AchievementType type;
        int threshold;
        PowerUpType reward;
        int amount;
    };

    AchievementsTest() {
        panelObject = Element("Achievements panel", canvas, {0, 0}, {1080, 1920})->sceneObject();
        content = Element("Content", panelObject->transform(), {0, 0}, {1080, 1920});
        // The component sits on an object of its own, not on the panel it shows and hides, so
        // closing the panel does not deactivate the component with it. The pop-up below is built
        // the same way.
        panel = menu->CreateObject("Achievements")->AddComponent<AchievementPanel>();
        panel->panelObj = panelObject;
        panel->content = content;

        popUpObject = Element("Reward pop-up", canvas, {0, 0}, {1080, 1920})->sceneObject();
        backdrop = popUpObject->AddComponent<ui::Image>();
        // The 0.6 is the backdrop's resting opacity; the test that shows the pop-up again expects
        // exactly this value back after a fade to 0.
        backdrop->color = {0, 0, 0, 0.6f};
        card = Element("Card", popUpObject->transform(), {240, 560}, {600, 800})->sceneObject();
        card->AddComponent<ui::Image>();
        popUp = menu->CreateObject("Power-up reward")->AddComponent<PowerUpRewardPanel>();
        popUp->panelObj = popUpObject;
        popUp->rewardPanelObj = card;
        // The order matters: the list is indexed by power-up, with the magnifier at 0, the compass
        // at 1 and the hourglass at 2. All icons start hidden, so an active one was switched on by
        // the pop-up.
        for (const char* name : {"Magnifier icon", "Compass icon", "Hourglass icon"}) {
            SceneObject* icon =
                Element(name, card->transform(), {200, 400}, {200, 200})->sceneObject();
            icon->SetActive(false);
            popUp->powerTypeObjList.push_back(icon);
        }
        popUp->powerUpAmountTxt = Label("Amount", card->transform());
        popUpClaim = Element("Claim", card->transform(), {150, 60}, {300, 120})
                         ->sceneObject()
                         ->AddComponent<ui::Button>();
        popUpClaim->sceneObject()->AddComponent<ui::Image>();
        popUpClaim->onClick.AddListener([this] { popUp->ClaimBtnClicked(); });
        popUp->claimBtnObj = popUpClaim->sceneObject();
        popUpObject->SetActive(false);
    }

    // Rows 400 x 200, one above the other from the top; each one's claim button on its right.
    void AddRows(const std::vector<RowPlan>& plans) {
        for (const RowPlan& plan : plans) {
            // The index continues from the rows already present, so a later call appends below
            // them. A third row gets index 2 and y = 1700 - 440 = 1260; the step of 220 leaves a
            // gap of 20 between rows 200 high.
            const int i = static_cast<int>(panel->achievementPanelButtonList.size());
            RectTransform* row = Element("Row " + std::to_string(i), content,
                                         {0, 1700 - 220.0f * static_cast<float>(i)}, {400, 200});
            auto* button = row->sceneObject()->AddComponent<AchievementPanelButton>();
            button->achievementType = plan.type;
            button->totalItemsToUnlockThis = plan.threshold;
            button->powerUpType = plan.reward;
            button->powerUpRewardAmount = plan.amount;
            auto* fill =
                Element("Fill", row, {10, 10}, {200, 40})->sceneObject()->AddComponent<ui::Image>();
            // fillAmount only affects the drawing of an image of the Filled type.
            fill->type = ui::ImageType::Filled;
            button->fillImage = fill;
            button->progressTxt = Label("Progress", row);
            SceneObject* done = Element("Done", row, {250, 50}, {140, 100})->sceneObject();
            done->SetActive(false);
            button->clearImageObj = done;
            // Claim button and done mark occupy the same rectangle, so at most one of them should
            // be visible. Both start hidden and the row's Refresh decides which one shows.
            auto* claim = Element("Claim", row, {250, 50}, {140, 100})
                              ->sceneObject()
                              ->AddComponent<ui::Button>();
            claim->sceneObject()->AddComponent<ui::Image>();
            Ref<AchievementPanel> owner(panel);
            // The index is captured by value, as the loop variable is gone by the time of a click.
            // It must equal the row's place in the panel's list, which the push_back below
            // ensures.
            claim->onClick.AddListener([owner, i] { owner->AchievementUnlocked(i); });
            claim->sceneObject()->SetActive(false);
            button->claimBtn = claim->sceneObject();
            panel->achievementPanelButtonList.push_back(button);
            rows.push_back(button);
        }
    }

    // Initialize as the menu runs it, then the panel opened and every row slid in.
    void OpenPanel() {
        Step();
        menu->CreateObject("Runner")->AddComponent<Starter>()->StartRoutine(panel->Initialize());
        Step();
        EXPECT_FALSE(panelObject->activeSelf()) << "Initialize leaves the panel closed";
        panel->Open();
        // Rows start 0.25 s apart, so the wait grows with their number: one row gets about 51
        // frames, two get 66. Ending sooner would let a tap aim at a row that is still moving.
        Step(static_cast<int>(60 * (0.25f * static_cast<float>(rows.size()) + 0.6f)));
    }

    // Taps the centre of the object as it lies on screen at this moment. Unlike Press, the tap has
    // to find its target by position, so a panel lying on top receives it instead. The object must
    // have a RectTransform, since the cast is unchecked.
    void TapOn(SceneObject* o) {
        const Rect r =
            ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(o->transform()));
        Tap({r.x + r.width / 2, r.y + r.height / 2});
    }

    float RowX(int i) {
        return static_cast<RectTransform*>(rows[i]->transform())->anchoredPosition().x;
    }
    int Count(PowerUpType p) { return SaveSystem::GetPowerUpCounter(p, 0); }
    bool ClaimShown(int i) { return rows[i]->claimBtn->activeSelf(); }
    bool DoneShown(int i) { return rows[i]->clearImageObj->activeSelf(); }
    // Until the pop-up has shrunk and faded away.
    void DismissPopUp() {
        // The loop gives the closing at most 120 frames, about two seconds. A failed ASSERT leaves
        // only this helper; the calling test carries on after it.
        TapOn(popUpClaim->sceneObject());
        for (int i = 0; i < 120 && popUpObject->activeSelf(); ++i) Step();
        ASSERT_FALSE(popUpObject->activeSelf());
    }

    SceneObject* panelObject = nullptr;
    RectTransform* content = nullptr;
    AchievementPanel* panel = nullptr;
    std::vector<AchievementPanelButton*> rows;
    SceneObject* popUpObject = nullptr;
    ui::Image* backdrop = nullptr;
    SceneObject* card = nullptr;
    PowerUpRewardPanel* popUp = nullptr;
    ui::Button* popUpClaim = nullptr;
};

// Calls Refresh directly with neither panel nor pop-up opened, so only the mapping from saved
// state to display is tested. Progress is capped at the threshold: 15 of 10 shows as 10/10 with a
// fill of 1. Claim and done exclude each other, and a completed row offers no claim however high
// its progress.
TEST_F(AchievementsTest, RowsShowProgressUpToTheirThresholdAndOfferTheClaimFromIt) {
    struct Case {
        const char* what;
        int progress, threshold;
        bool completed;
        float fill;
        const char* text;
        bool claim, done;
    };
    const Case cases[] = {
        {"none yet", 0, 10, false, 0.0f, "0/10", false, false},
        {"7 of 10", 7, 10, false, 0.7f, "7/10", false, false},
        {"exactly", 10, 10, false, 1.0f, "10/10", true, false},
        {"15 of 10", 15, 10, false, 1.0f, "10/10", true, false},
        {"claimed", 15, 10, true, 1.0f, "10/10", false, true},
        {"a threshold of 0", 0, 0, false, 1.0f, "0/0", true, false},
    };
    AddRows({{AchievementType::Fruits, 10, PowerUpType::Compass, 2}});
    AchievementPanelButton* row = rows[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row->totalItemsToUnlockThis = c.threshold;
        SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Fruits), c.progress);
        // The completed flag is stored per type and threshold, so it is written for the threshold
        // of this case, and also when false, to clear what an earlier case left.
        SaveSystem::SetAchievementCompleted(static_cast<int>(AchievementType::Fruits), c.threshold,
                                            c.completed);
        row->Refresh();
        EXPECT_FLOAT_EQ(row->fillImage->fillAmount, c.fill);
        EXPECT_EQ(row->progressTxt->text, c.text);
        EXPECT_EQ(ClaimShown(0), c.claim);
        EXPECT_EQ(DoneShown(0), c.done);
    }
}

TEST_F(AchievementsTest, ClaimGrantsAtOnceAndTheRowIsDoneOnceThePopUpCloses) {
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Cat), 15);
    AddRows({{AchievementType::Cat, 10, PowerUpType::Magnifier, 2}});
    OpenPanel();
    // Read after the panel has opened, so that the difference below comes from the claim alone.
    const int before = Count(PowerUpType::Magnifier);
    ASSERT_TRUE(ClaimShown(0));
    TapOn(rows[0]->claimBtn.get());
    EXPECT_EQ(Count(PowerUpType::Magnifier), before + 2) << "granted before the pop-up is closed";
    // The key ends in the type's number followed by the threshold: 0 for Cat, then 10.
    EXPECT_TRUE(Prefs::GetInt("AchievementCompleted010", 0) > 0);
    EXPECT_TRUE(popUpObject->activeSelf());
    EXPECT_TRUE(popUp->powerTypeObjList[0]->activeSelf());
    EXPECT_FALSE(popUp->powerTypeObjList[1]->activeSelf());
    EXPECT_EQ(popUp->powerUpAmountTxt->text, "2x");
    EXPECT_FALSE(DoneShown(0)) << "the done mark comes after the pop-up";

    TapOn(popUpClaim->sceneObject());
    // The button disappears with the press itself, before the card has finished shrinking, so it
    // cannot be tapped a second time.
    EXPECT_FALSE(popUpClaim->sceneObject()->activeSelf());
    // A third of a second: long enough for the shrinking to show, with the pop-up not yet required
    // to be gone.
    Step(20);
    EXPECT_LT(card->transform()->localScale().x, 1.0f) << "the card shrinks away";
    for (int i = 0; i < 120 && popUpObject->activeSelf(); ++i) Step();
    EXPECT_FALSE(popUpObject->activeSelf());
    EXPECT_TRUE(DoneShown(0));
    EXPECT_FALSE(ClaimShown(0));
    EXPECT_FALSE(popUp->powerTypeObjList[0]->activeSelf()) << "its icon goes with it";
    // Closing must not grant again; the two magnifiers came with the tap on the row.
    EXPECT_EQ(Count(PowerUpType::Magnifier), before + 2);
}

TEST_F(AchievementsTest, TwoRowsOfOneKindAreClaimedApart) {
    // 55 passes both thresholds, 10 and 50, so both rows can be claimed from the start and only
    // their stored flags tell them apart.
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Cat), 55);
    AddRows({{AchievementType::Cat, 10, PowerUpType::Magnifier, 2},
             {AchievementType::Cat, 50, PowerUpType::Compass, 3}});
    OpenPanel();
    const int magnifiers = Count(PowerUpType::Magnifier);
    const int compasses = Count(PowerUpType::Compass);
    TapOn(rows[0]->claimBtn.get());
    DismissPopUp();
    EXPECT_TRUE(DoneShown(0));
    EXPECT_TRUE(ClaimShown(1)) << "the 50 row is still to claim";
    EXPECT_FALSE(Prefs::HasKey("AchievementCompleted050"));
    EXPECT_EQ(Count(PowerUpType::Compass), compasses);
    TapOn(rows[1]->claimBtn.get());
    DismissPopUp();
    EXPECT_TRUE(DoneShown(1));
    EXPECT_EQ(Count(PowerUpType::Magnifier), magnifiers + 2);
    EXPECT_EQ(Count(PowerUpType::Compass), compasses + 3);
}

// However fast or often the claim is pressed, and by whatever way, the row gives once.
TEST_F(AchievementsTest, ARowGrantsOnceWhateverIsPressed) {
    // 12 lies between the thresholds: the first row can be claimed, the second, at 50, cannot.
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Balloon), 12);
    AddRows({{AchievementType::Balloon, 10, PowerUpType::Compass, 2},
             {AchievementType::Balloon, 50, PowerUpType::Compass, 3}});
    OpenPanel();
    const int before = Count(PowerUpType::Compass);
    ui::Button* claim = rows[0]->claimBtn->GetComponent<ui::Button>();
    // Two presses in the same frame, before the pop-up can cover the button.
    claim->Press();
    claim->Press();
    EXPECT_EQ(Count(PowerUpType::Compass), before + 2);
    // A tap on the row under the pop-up, and the binding called directly.
    TapOn(rows[0]->claimBtn.get());
    panel->AchievementUnlocked(0);
    EXPECT_EQ(Count(PowerUpType::Compass), before + 2);
    // A row below its threshold and one that does not exist give nothing either.
    log::Capture logs;
    // Index 1 is a real row with 12 of 50, while 7 and -1 lie outside the list on either side. The
    // bounds have to be checked before the list is read.
    panel->AchievementUnlocked(1);
    panel->AchievementUnlocked(7);
    panel->AchievementUnlocked(-1);
    EXPECT_EQ(Count(PowerUpType::Compass), before + 2);
    EXPECT_FALSE(Prefs::HasKey("AchievementCompleted150"));
    EXPECT_TRUE(logs.Contains("no achievement row 7"));
    // Pressing the pop-up's claim twice closes it once.
    popUpClaim->Press();
    popUpClaim->Press();
    for (int i = 0; i < 120 && popUpObject->activeSelf(); ++i) Step();
    EXPECT_FALSE(popUpObject->activeSelf());
    EXPECT_TRUE(DoneShown(0));
    EXPECT_EQ(Count(PowerUpType::Compass), before + 2);
}

TEST_F(AchievementsTest, RowsSlideInOneAfterAnotherEachTimeThePanelOpens) {
    // Only the movement is tested here, so no progress is saved. Three rows are the fewest that
    // show one arrived ahead, one following and one still waiting.
    AddRows({{AchievementType::None, 10, PowerUpType::Magnifier, 2},
             {AchievementType::None, 50, PowerUpType::Magnifier, 2},
             {AchievementType::None, 150, PowerUpType::Magnifier, 2}});
    Step();
    menu->CreateObject("Runner")->AddComponent<Starter>()->StartRoutine(panel->Initialize());
    Step();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // In the first round Initialize has put the rows here, in the second the Close of the
        // round before.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(RowX(i), AchievementPanel::kRowHiddenX);
        panel->Open();
        EXPECT_TRUE(panelObject->activeSelf());
        Step(6);  // 0.1 s: only the first row has started
        EXPECT_GT(RowX(0), AchievementPanel::kRowHiddenX);
        EXPECT_FLOAT_EQ(RowX(1), AchievementPanel::kRowHiddenX);
        Step(12);  // 0.3 s: the second has started, the third waits for 0.5 s
        EXPECT_GT(RowX(1), AchievementPanel::kRowHiddenX);
        EXPECT_FLOAT_EQ(RowX(2), AchievementPanel::kRowHiddenX);
        EXPECT_LT(RowX(1), RowX(0));
        // 32 frames in all, about 0.53 s, just past the third row's start at 0.5 s.
        Step(14);
        EXPECT_GT(RowX(2), AchievementPanel::kRowHiddenX);
        Step(60);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(RowX(i), AchievementPanel::kRowShownX, 0.01f);
        panel->Close();
        EXPECT_FALSE(panelObject->activeSelf());
    }
    // Closed mid-slide: the rows are put back at once and stay there.
    panel->Open();
    // After 0.33 s two rows are moving and the third is still waiting for its start. The 60 frames
    // after Close run past that start, so a slide that was not cancelled would move a row out
    // again.
    Step(20);
    panel->Close();
    Step(60);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(RowX(i), AchievementPanel::kRowHiddenX);
}

// A second reward shown while the first is still up: the first row still turns done, only the
// new icon shows, and the pop-up is back at full size and opacity.
TEST_F(AchievementsTest, APopUpShownAgainComesBackWholeAndFinishesTheLastClaim) {
    // 60 reaches all the thresholds used here: 10, 50 and, for the row added later, 20.
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Emoji), 60);
    AddRows({{AchievementType::Emoji, 10, PowerUpType::Magnifier, 2},
             {AchievementType::Emoji, 50, PowerUpType::Compass, 3}});
    OpenPanel();
    TapOn(rows[0]->claimBtn.get());
    DismissPopUp();
    // A finished closing leaves the card at scale 0 and the backdrop fully clear. Showing the
    // pop-up has to undo both, or the next reward would be invisible.
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 0.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.0f);

    // Called directly, and the checks follow without a frame, so scale, opacity and claim button
    // must be restored within the call itself.
    panel->AchievementUnlocked(1);
    EXPECT_TRUE(popUpObject->activeSelf());
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.6f);
    EXPECT_TRUE(popUpClaim->sceneObject()->activeSelf());

    // Shown again while shrinking away after a claim.
    popUpClaim->Press();
    // Ten frames stop the closing midway, with its animation still running and the second row not
    // yet marked done.
    Step(10);
    RowPlan third{AchievementType::Emoji, 20, PowerUpType::HourGlass, 1};
    AddRows({third});
    // This row joined after the panel was opened, so the test brings its display up to date
    // itself.
    rows[2]->Refresh();
    panel->AchievementUnlocked(2);
    EXPECT_TRUE(DoneShown(1)) << "the interrupted claim still marks its row";
    EXPECT_FALSE(popUp->powerTypeObjList[1]->activeSelf());
    EXPECT_TRUE(popUp->powerTypeObjList[2]->activeSelf());
    EXPECT_FLOAT_EQ(card->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(backdrop->color.a, 0.6f);
    // Long enough for the interrupted closing to have reached its end. Had it not been cancelled,
    // it would hide the pop-up that now belongs to the third reward.
    Step(60);
    EXPECT_TRUE(popUpObject->activeSelf()) << "the old closing does not hide the new reward";
    DismissPopUp();
    EXPECT_TRUE(DoneShown(2));
}

TEST_F(AchievementsTest, WithoutAPopUpInTheSceneTheRowStaysClaimable) {
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Premium), 30);
    AddRows({{AchievementType::Premium, 10, PowerUpType::Magnifier, 2}});
    OpenPanel();
    const int before = Count(PowerUpType::Magnifier);
    // Deactivates the object that carries the component, not just the panel it shows, so no usable
    // pop-up is left in the scene.
    popUp->sceneObject()->SetActive(false);
    log::Capture logs;
    TapOn(rows[0]->claimBtn.get());
    EXPECT_TRUE(logs.Contains("no reward pop-up"));
    // Count and completed flag are both unchanged, so the pop-up has to be looked for before
    // anything is granted or stored; otherwise the row would be used up without its reward being
    // shown.
    EXPECT_EQ(Count(PowerUpType::Magnifier), before);
    EXPECT_FALSE(rows[0]->IsCompleted());
    EXPECT_TRUE(ClaimShown(0));
}

// The menu left and the game restarted with the pop-up still up: the reward and the done state
// are both kept, and nothing is given again.
TEST_F(AchievementsTest, ARestartWithThePopUpOpenKeepsTheRewardAndTheDoneRow) {
    SaveSystem::SetAchievementProgress(static_cast<int>(AchievementType::Fruits), 10);
    AddRows({{AchievementType::Fruits, 10, PowerUpType::Compass, 4}});
    OpenPanel();
    const int before = Count(PowerUpType::Compass);
    TapOn(rows[0]->claimBtn.get());
    // Confirms that the claim was never dismissed, so what is found after the restart was stored
    // by the tap alone.
    ASSERT_TRUE(popUpObject->activeSelf());

    // The scene goes with the engine, so the fixture's object pointers must not be used from here
    // on. The remaining checks read only the save.
    engine.reset();
    Prefs::Uninstall();
    Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
    // A store held in memory would start empty and prove nothing about the file, so the test stops
    // here in that case.
    ASSERT_FALSE(Prefs::Current()->inMemory());
    EXPECT_EQ(Count(PowerUpType::Compass), before + 4);
    EXPECT_TRUE(
        SaveSystem::GetAchievementCompleted(static_cast<int>(AchievementType::Fruits), 10, false));
}

}  // namespace
}  // namespace peekaro::testing
