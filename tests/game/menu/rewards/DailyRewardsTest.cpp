// The daily rewards' logic over real frames: the first launch, days reported by the timer (a
// few, more than the cycle holds, after a full cycle), the summary and the collect, each reward
// given once, and a stored state that makes no sense.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/tween/TweenAnimation.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/rewards/DailyRewardsSaveSystem.h"
#include "game/menu/rewards/DailyRewrads.h"
#include "game/menu/rewards/RewardItem.h"
#include "game/save/SaveSystem.h"

namespace peekaro::testing {
namespace {

// What one day gives; Build copies the three amounts onto that day's RewardItem.
struct Day {
    int coins, magnifiers, compasses;
};

// Wires a DailyRewrads to objects made by hand and calls its handlers directly, so neither a clock
// nor a pointer is involved: days arrive through RewardsAvailable. Stored state has to be written
// before Build, and Settle has to follow Build or a reported day before the faces are read.
class DailyRewardsTest : public MenuTest {
  protected:
    // The days of the scene the tests use; day 4 and day 7 give power-ups.
    const std::vector<Day> days = {{100, 0, 0}, {100, 0, 0}, {100, 0, 0}, {200, 1, 0},
                                   {100, 0, 0}, {100, 0, 0}, {500, 2, 3}};

    // Builds the rewards; their Start runs on the next frame.
    void Build() {
        SceneObject* pills = Element("Entry", canvas, {0, 0}, {200, 100})->sceneObject();
        attention = pills->AddComponent<TweenAnimation>();
        attention->animationType = TweenAnimationType::Scale;
        attention->endValue = {1.1f, 1.1f, 1};
        // Endless loops with autoPlay off make IsPlaying() a clear sign: it turns true only when
        // the rewards start the animation and stays so until they stop it.
        attention->loops = -1;
        attention->loopType = LoopType::Yoyo;
        attention->autoPlay = false;

        sheet = Element("Sheet", canvas, {0, 0}, {1080, 1920})->sceneObject();
        popUp = Element("Ready pop-up", canvas, {0, 0}, {1080, 1920})->sceneObject();
        // The pop-up, the summary and the claim button begin hidden, so finding one active later
        // means that the rewards showed it.
        popUp->SetActive(false);
        summary = Element("Summary", canvas, {0, 0}, {1080, 1920})->sceneObject();
        summary->SetActive(false);
        // The fields can be filled in after the component is added because Start has not run yet;
        // a frame run before the last of them is set would start it half wired.
        rewards = menu->CreateObject("Daily rewards")->AddComponent<DailyRewrads>();
        rewards->panelObj = popUp;
        rewards->coinsTxt = Label("Coins", sheet->transform());
        rewards->claimedPanelObj = summary;
        rewards->claimedPanelDescText = Label("Summary text", summary->transform());
        SceneObject* claim =
            Element("Claim", sheet->transform(), {0, 0}, {100, 100})->sceneObject();
        claim->SetActive(false);
        rewards->claimBtnObj = claim;
        rewards->mainMenuDailyRewardsAnimation = attention;
        // Counts into the fixture, so a second Build goes on from the old count.
        rewards->onCoinsUpdateEvent.AddListener([this] { ++coinEvents; });
        for (size_t i = 0; i < days.size(); ++i) {
            // The tiles may lie on one spot, since the tests read their state and do not tap them.
            RectTransform* tile =
                Element("Day " + std::to_string(i + 1), sheet->transform(), {0, 0}, {100, 100});
            auto* item = tile->sceneObject()->AddComponent<RewardItem>();
            item->rewardAmount = days[i].coins;
            item->magnifierAmount = days[i].magnifiers;
            item->compassAmount = days[i].compasses;
            // The first letter picks the field that receives the object. No face is preferred
            // here, so a tile reads '?' in Faces() until a refresh has chosen one.
            for (const char* face : {"Locked", "Ready", "Claimed"}) {
                SceneObject* o = Element(face, tile, {0, 0}, {100, 100})->sceneObject();
                (face[0] == 'L'   ? item->lockedStateObj
                 : face[0] == 'R' ? item->readyToClaimStateObj
                                  : item->claimedStateObj) = o;
            }
            rewards->rewardItemList.push_back(item);
        }
    }
    // Until the faces have been refreshed and any collect has ended.
    void Settle() {
        // The first frame lets Start run after a Build. Without it both flags could still read
        // false, and the loop would end before anything had happened.
        Step();
        for (int i = 0; i < 60 && (rewards->isRefreshing() || rewards->isCollecting()); ++i) Step();
        ASSERT_FALSE(rewards->isRefreshing() || rewards->isCollecting());
    }
    std::string Faces() {
        std::string out;
        for (const Ref<RewardItem>& item : rewards->rewardItemList) {
            const bool l = item->lockedStateObj->activeSelf();
            const bool r = item->readyToClaimStateObj->activeSelf();
            const bool c = item->claimedStateObj->activeSelf();
            // Exactly one face may show: the three booleans add up to a number, and 0, 2 or 3
            // gives '?'. A tile with both its ready and its claimed face on therefore fails the
            // comparison.
            out += (l + r + c != 1) ? '?' : l ? 'L' : r ? 'R' : 'C';
        }
        return out;
    }
    // The flag marks the game as opened before; without it Start would take this for a first
    // launch and set the count itself. Indices count from zero, so {0, 1} means days 1 and 2.
    // Claims stored earlier are not cleared.
    void Store(int unlocked, std::vector<int> claimed) {
        Prefs::SetInt("OpenFirstTime", 1);
        DailyRewardsSaveSystem::TotalRewardsUnlocked(unlocked);
        for (int i : claimed) DailyRewardsSaveSystem::SetIsRewardClaimed(i, true);
    }
    // The claim button, then the summary's collect button, as a player presses them.
    void ClaimAndCollect() {
        // An ASSERT leaves only this helper, so the calling test still goes on to its own checks.
        ASSERT_TRUE(rewards->claimBtnObj->activeSelf());
        rewards->ClaimBtnPressed();
        ASSERT_TRUE(summary->activeSelf());
        rewards->ClaimedPanelCollectBtnPressed();
        Settle();
        EXPECT_FALSE(summary->activeSelf());
    }
    int Count(PowerUpType p) { return SaveSystem::GetPowerUpCounter(p, 0); }

    DailyRewrads* rewards = nullptr;
    TweenAnimation* attention = nullptr;
    SceneObject* sheet = nullptr;
    SceneObject* popUp = nullptr;
    SceneObject* summary = nullptr;
    int coinEvents = 0;
};

TEST_F(DailyRewardsTest, FirstLaunchHasDayOneReadyWithThePopUpAndTheAttention) {
    Build();
    Settle();
    EXPECT_EQ(Prefs::GetInt("OpenFirstTime", 0), 1);
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 1);
    EXPECT_EQ(Faces(), "RLLLLLL");
    EXPECT_TRUE(popUp->activeSelf());
    EXPECT_TRUE(rewards->claimBtnObj->activeSelf());
    EXPECT_TRUE(attention->IsPlaying());
    // Half a second in, the balance is shown and the menu told.
    SaveSystem::TotalCoins(40);
    // The balance was changed after the faces had settled, so reading 40 shows that the label is
    // filled by the later step and not at Start.
    Step(30);
    EXPECT_EQ(rewards->coinsTxt->text, "40");
    EXPECT_EQ(coinEvents, 1);

    ClaimAndCollect();
    // 40 already held and 100 for day 1.
    EXPECT_EQ(SaveSystem::TotalCoins(), 140);
    EXPECT_EQ(rewards->coinsTxt->text, "140");
    EXPECT_EQ(Faces(), "CLLLLLL");
    EXPECT_FALSE(rewards->claimBtnObj->activeSelf());
    EXPECT_FALSE(attention->IsPlaying());
    EXPECT_FALSE(popUp->activeSelf()) << "nothing waits any more";
}

TEST_F(DailyRewardsTest, ALaterLaunchStartsFromTheStoredDays) {
    // Three days unlocked and two claimed leave day 3 ready. The count stays 3, since a launch
    // adds no day by itself.
    Store(3, {0, 1});
    Build();
    Settle();
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 3);
    EXPECT_EQ(Faces(), "CCRLLLL");
}

TEST_F(DailyRewardsTest, ThreeDaysAwayUnlockThreeAndOneClaimGivesAllReady) {
    Store(3, {0, 1});
    Build();
    Settle();
    // 3 + 3 = 6 unlocked, with days 3 to 6 unclaimed: 100 + 200 + 100 + 100 = 500 coins, and the
    // one magnifier of day 4.
    rewards->RewardsAvailable(3, 86400);
    Settle();
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 6);
    EXPECT_EQ(Faces(), "CCRRRRL");
    const int magnifiers = Count(PowerUpType::Magnifier);
    rewards->ClaimBtnPressed();
    EXPECT_EQ(rewards->claimedPanelDescText->text, "YOU GET 500 COINS , 1 Magnigiers, 0 Compass.");
    EXPECT_EQ(SaveSystem::TotalCoins(), 0) << "nothing is given before collect";
    rewards->ClaimedPanelCollectBtnPressed();
    Settle();
    EXPECT_EQ(SaveSystem::TotalCoins(), 500);
    EXPECT_EQ(Count(PowerUpType::Magnifier), magnifiers + 1);
    EXPECT_EQ(Faces(), "CCCCCCL");
    // The flags are read from the store as well as from the faces, because the next launch builds
    // the faces from them.
    for (int i = 0; i < 6; ++i) EXPECT_TRUE(DailyRewardsSaveSystem::GetIsRewardClaimed(i)) << i;
}

TEST_F(DailyRewardsTest, UnlockedDaysStopAtTheCycleLength) {
    struct Case {
        const char* what;
        int unlocked, days;
    };
    // In the last case 6 + INT32_MAX does not fit a 32-bit int, so the limit of 7 has to be
    // applied without forming that sum first.
    const Case cases[] = {
        {"ten days mid-cycle", 3, 10},
        {"years ahead", 2, 24855},
        {"the largest count", 6, INT32_MAX},
    };
    Build();
    Settle();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count is replaced under rewards that are already running; RewardsAvailable works
        // from the stored value. Nothing is claimed in any round, so seven unlocked days are seven
        // ready ones.
        DailyRewardsSaveSystem::TotalRewardsUnlocked(c.unlocked);
        rewards->RewardsAvailable(c.days, 86400);
        Settle();
        EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 7);
        EXPECT_EQ(Faces(), "RRRRRRR");
    }
}

TEST_F(DailyRewardsTest, TheDayAfterTheSeventhIsClaimedStartsANewCycle) {
    Store(7, {0, 1, 2, 3, 4, 5, 6});
    Build();
    Settle();
    EXPECT_EQ(Faces(), "CCCCCCC");
    log::Capture logs;
    // With the seventh claimed, the claims are cleared and the two days count from zero, giving 0
    // + 2 = 2 rather than 7 + 2 held at 7.
    rewards->RewardsAvailable(2, 86400);
    Settle();
    EXPECT_TRUE(logs.Contains("Resetting Rewards Stats"));
    EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 2);
    // The default of -1 tells a flag written as 0 from a key that is missing.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(Prefs::GetInt(DailyRewardsSaveSystem::RewardClaimedKey(i), -1), 0) << i;
    EXPECT_EQ(Faces(), "RRLLLLL");
    ClaimAndCollect();
    EXPECT_EQ(SaveSystem::TotalCoins(), 200);

    // A full cycle whose seventh reward is not claimed stays full.
    DailyRewardsSaveSystem::TotalRewardsUnlocked(7);
    // Days 1 and 2 are claimed from the collect above and day 7 is not, so there is no reset: 7 +
    // 1 is held at 7 and both claims stay.
    rewards->RewardsAvailable(1, 86400);
    Settle();
    EXPECT_EQ(Faces(), "CCRRRRR");
}

TEST_F(DailyRewardsTest, SummaryReadsAsTheGameWritesIt) {
    // With no power-ups the second part is left out; as soon as one of the two counts is above
    // zero both are written, the other as 0.
    EXPECT_EQ(DailyRewrads::SummaryText(300, 0, 0), "YOU GET 300 COINS");
    EXPECT_EQ(DailyRewrads::SummaryText(300, 2, 0), "YOU GET 300 COINS , 2 Magnigiers, 0 Compass.");
    EXPECT_EQ(DailyRewrads::SummaryText(1000, 0, 3),
              "YOU GET 1000 COINS , 0 Magnigiers, 3 Compass.");

    Store(3, {});
    Build();
    Settle();
    rewards->ClaimBtnPressed();
    EXPECT_EQ(rewards->claimedPanelDescText->text, "YOU GET 300 COINS");
}

// Pressed twice, or pressed again before the collect has ended, a reward is given once; with
// nothing ready the claim shows no summary.
TEST_F(DailyRewardsTest, EachRewardIsGivenOnceWhateverIsPressed) {
    // Leaves days 4 and 7 ready: 200 + 500 = 700 coins, 1 + 2 = 3 magnifiers and 0 + 3 = 3
    // compasses.
    Store(7, {0, 1, 2, 4, 5});
    Build();
    Settle();
    const int compasses = Count(PowerUpType::Compass);
    rewards->ClaimBtnPressed();
    EXPECT_EQ(rewards->claimedPanelDescText->text, "YOU GET 700 COINS , 3 Magnigiers, 3 Compass.");
    rewards->ClaimedPanelCollectBtnPressed();
    // The second press comes before a frame has run, so the first collect must already have made
    // the reward unavailable to it.
    rewards->ClaimedPanelCollectBtnPressed();
    // Three frames on, both buttons are pressed again, and once more after the collect has ended.
    // The total must still be 700.
    Step(3);
    rewards->ClaimBtnPressed();
    rewards->ClaimedPanelCollectBtnPressed();
    Settle();
    rewards->ClaimedPanelCollectBtnPressed();
    Settle();
    EXPECT_EQ(SaveSystem::TotalCoins(), 700);
    EXPECT_EQ(Count(PowerUpType::Compass), compasses + 3);
    EXPECT_EQ(Faces(), "CCCCCCC");

    // Emptied so that a claim with nothing ready would be noticed if it wrote a text without
    // opening the summary.
    rewards->claimedPanelDescText->SetText("");
    rewards->ClaimBtnPressed();
    EXPECT_FALSE(summary->activeSelf());
    EXPECT_EQ(rewards->claimedPanelDescText->text, "");
}

// A day reported while the faces are being refreshed is not lost on the faces already visited.
TEST_F(DailyRewardsTest, ADayReportedDuringARefreshShowsOnEveryFace) {
    Store(1, {0});
    Build();
    Step();
    // The refresh takes several frames, so after these two it is under way. The assertion below
    // guards that condition; without it the test could pass with no overlap at all.
    Step(2);
    ASSERT_TRUE(rewards->isRefreshing());
    // The count becomes 2 while day 2's tile may already have been set to locked, so the tiles
    // have to be gone through again.
    rewards->RewardsAvailable(1, 86400);
    Settle();
    EXPECT_EQ(Faces(), "CRLLLLL");
    EXPECT_TRUE(rewards->claimBtnObj->activeSelf());
    EXPECT_TRUE(popUp->activeSelf());
}

TEST_F(DailyRewardsTest, AStoredCountOutsideTheCycleIsLoggedAndHeldToIt) {
    struct Case {
        int stored;
        const char* faces;
        int afterOneDay;
    };
    // -5 is held to 0 and one more day makes 1; 99 is held to 7 and stays there.
    const Case cases[] = {{-5, "LLLLLLL", 1}, {99, "RRRRRRR", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        Store(c.stored, {});
        // Opened before Build so that it catches what Start logs, and opened anew in each round so
        // that one round's message cannot satisfy the next.
        log::Capture logs;
        Build();
        Settle();
        EXPECT_TRUE(logs.Contains("outside 0..7"));
        EXPECT_EQ(Faces(), c.faces);
        rewards->RewardsAvailable(1, 86400);
        // Zero and negative day counts must leave the stored count alone; the -3 would otherwise
        // take days away.
        rewards->RewardsAvailable(0, 86400);
        rewards->RewardsAvailable(-3, 86400);
        Settle();
        EXPECT_EQ(DailyRewardsSaveSystem::TotalRewardsUnlocked(), c.afterOneDay);
        // Two rewards components at once would both work on the same stored count. The frame below
        // lets the removal take effect before the next Build; the old tiles stay on the canvas,
        // but the list of the new component does not hold them.
        Destroy(rewards->sceneObject());
        Step();
    }
}

TEST_F(DailyRewardsTest, OnlyAFlagOfExactlyOneCountsAsClaimed) {
    const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (auto [value, claimed] : cases) {
        // The key is spelled out here instead of being asked from RewardClaimedKey, so a change to
        // its form, which would lose claims already stored, fails the test.
        Prefs::SetInt("DailyRewardsIndex=3", value);
        EXPECT_EQ(DailyRewardsSaveSystem::GetIsRewardClaimed(3), claimed) << value;
    }
    DailyRewardsSaveSystem::SetIsRewardClaimed(6, true);
    EXPECT_EQ(Prefs::GetInt("DailyRewardsIndex=6", 0), 1);
}

TEST_F(DailyRewardsTest, EntriesFillTheirLabelsWhenCreated) {
    SceneObject* o = Element("Day", canvas, {0, 0}, {100, 100})->sceneObject();
    // Kept inactive while the component is added and filled in, because the labels are written
    // when the object first becomes active.
    o->SetActive(false);
    auto* item = o->AddComponent<RewardItem>();
    item->rewardAmount = 250;
    item->compassAmount = 2;
    item->dayTextstring = "Day 4";
    // Each list gets two labels, so that filling only the first would be noticed.
    for (auto* list : {&item->dayText, &item->amountText, &item->magnifierText, &item->compassText})
        for (int i = 0; i < 2; ++i) list->push_back(Label("Label", o->transform()));
    item->magnifierText[0]->SetText("untouched");
    o->SetActive(true);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(item->dayText[i]->text, "Day 4");
        EXPECT_EQ(item->amountText[i]->text, "250");
        EXPECT_EQ(item->compassText[i]->text, "X2");
    }
    EXPECT_EQ(item->magnifierText[0]->text, "untouched") << "no magnifiers, no label change";
}

}  // namespace
}  // namespace peekaro::testing
