#pragma once
// The daily rewards' logic: a cycle of rewards, one unlocked per day reported by the wall-clock
// timer, claimed all together after a summary pop-up. Day 1 is ready at the first launch; the
// day report after the last reward was claimed starts a new cycle.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Text.h"
#include "game/menu/rewards/RewardItem.h"

namespace peekaro {

class DailyRewrads : public Component {
  public:
    const char* TypeName() const override { return "DailyRewrads"; }

    int32_t totalRewardsAvailable = 7;
    // Entry i is day i + 1.
    std::vector<Ref<RewardItem>> rewardItemList;
    // Raised after the balance was shown.
    GameEvent onCoinsUpdateEvent;
    Ref<ui::Text> coinsTxt;
    // The pop-up opened when a reward is ready; may be absent.
    Ref<SceneObject> panelObj;
    Ref<SceneObject> claimBtnObj;
    // The attention animation on a main-menu element while a reward waits; may be absent.
    Ref<TweenAnimation> mainMenuDailyRewardsAnimation;
    Ref<SceneObject> claimedPanelObj;
    Ref<ui::Text> claimedPanelDescText;

    void Start() override;

    // The daily-reward timer's completion: `rewardsCount` whole days passed.
    void RewardsAvailable(int32_t rewardsCount, int32_t totalRewards);
    // Shows the summary of what the ready rewards give; grants nothing yet.
    void ClaimBtnPressed();
    // Grants every ready reward, each together with its claimed flag.
    void ClaimedPanelCollectBtnPressed();
    // Refreshes the faces, one reward per frame.
    void SetButtonsState();
    void Open();
    void Close();

    RewardState StateOf(int rewardIndex) const;
    // The stored unlocked count within 0 .. totalRewardsAvailable.
    int UnlockedCount() const;
    bool isRefreshing() const { return refreshRoutine_.IsRunning(); }
    bool isCollecting() const { return collectRoutine_.IsRunning(); }

    // "YOU GET 300 COINS", or with power-ups "YOU GET 300 COINS , 1 Magnigiers, 2 Compass."
    static std::string SummaryText(int coins, int magnifiers, int compasses);
    // The countdown under the rewards: "Next reward in 5:03:09" from the timer's elapsed
    // seconds and its interval, or "" when no day report would unlock anything.
    std::string NextRewardCaption(int32_t elapsedSeconds, int32_t intervalSeconds) const;

  private:
    Routine RefreshFaces();
    Routine CollectReady();
    void ShowBalance();
    bool AnyReady() const;

    RoutineHandle refreshRoutine_;
    RoutineHandle collectRoutine_;
    bool refreshAgain_ = false;
};

}  // namespace peekaro
