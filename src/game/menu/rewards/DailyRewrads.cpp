/*
 * Runs the reward cycle on two stored facts, the unlocked count and a claimed flag per reward,
 * from which StateOf works out each state on demand. A day report raises the count and asks for a
 * refresh, whose routine updates the faces and opens the pop-up for a ready reward. Claiming takes
 * two steps: the first press only sums up what is ready, the collect press starts the routine that
 * grants it and then refreshes the faces. Both routines spread over several frames, and their
 * handles keep a second run of the same one from starting.
 */
#include "game/menu/rewards/DailyRewrads.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/menu/rewards/DailyRewardsSaveSystem.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

void DailyRewrads::Start() {
    if (!DailyRewardsSaveSystem::WasOpenedBefore()) {
        // Grouped because the marker stored without the count would leave day 1 locked until the
        // next day report.
        PrefsTransaction together;
        DailyRewardsSaveSystem::TotalRewardsUnlocked(1);
        DailyRewardsSaveSystem::SetOpenedFirstTime();
    }
    const int stored = DailyRewardsSaveSystem::TotalRewardsUnlocked();
    // An out-of-range value is only reported here, not rewritten; StateOf and the day report work
    // with the bounded count instead.
    if (stored != UnlockedCount())
        log::Warning("DailyRewrads: stored \"TotalRewardsUnlocked\" {} is outside 0..{}; using {}",
                     stored, totalRewardsAvailable, UnlockedCount());
    Invoke(
        "ShowBalance", [this] { ShowBalance(); }, 0.5f);
    SetButtonsState();
}

// With 7 rewards a stored 9 reads as 7 and a stored -2 as 0. The inner max guards against a
// negative total, since std::clamp requires its upper bound not to be below the lower.
int DailyRewrads::UnlockedCount() const {
    return std::clamp(DailyRewardsSaveSystem::TotalRewardsUnlocked(), 0,
                      std::max(totalRewardsAvailable, 0));
}

RewardState DailyRewrads::StateOf(int rewardIndex) const {
    // Index 2 needs a count of at least 3. Testing this first means a claimed flag beyond the
    // count still reads as locked.
    if (rewardIndex >= UnlockedCount()) return RewardState::Locked;
    if (DailyRewardsSaveSystem::GetIsRewardClaimed(rewardIndex)) return RewardState::Claimed;
    return RewardState::Ready;
}

bool DailyRewrads::AnyReady() const {
    for (size_t i = 0; i < rewardItemList.size(); ++i)
        if (StateOf(static_cast<int>(i)) == RewardState::Ready) return true;
    return false;
}

void DailyRewrads::ShowBalance() {
    if (ui::Text* text = coinsTxt.get()) text->SetText(std::to_string(SaveSystem::TotalCoins()));
    onCoinsUpdateEvent.Invoke();
}

void DailyRewrads::SetButtonsState() {
    // One pass at a time; a request during a pass (a day reported while the faces are being
    // refreshed) runs another pass after it, or the faces already visited would stay stale.
    if (refreshRoutine_.IsRunning()) {
        refreshAgain_ = true;
        return;
    }
    refreshRoutine_ = StartRoutine(RefreshFaces());
}

Routine DailyRewrads::RefreshFaces() {
    do {
        // Cleared before the pass, so a request made during any of its frames is still set when
        // the loop condition is tested.
        refreshAgain_ = false;
        for (size_t i = 0; i < rewardItemList.size(); ++i) {
            RewardItem* item = rewardItemList[i].get();
            const RewardState state = StateOf(static_cast<int>(i));
            if (item) item->ShowFace(state);
            if (state == RewardState::Ready) {
                SceneObject* claim = claimBtnObj.get();
                // The animation starts only as the button turns on, so several ready rewards do
                // not restart it.
                if (claim && !claim->activeSelf()) {
                    claim->SetActive(true);
                    if (TweenAnimation* attention = mainMenuDailyRewardsAnimation.get())
                        attention->Play();
                }
                Open();
            }
            co_await NextFrame();
        }
    } while (refreshAgain_);
    // No co_await lies between the last test of refreshAgain_ and this line, so a request cannot
    // fall in between and get lost.
    refreshRoutine_.Reset();
}

void DailyRewrads::RewardsAvailable(int32_t rewardsCount, int32_t /*totalRewards*/) {
    if (rewardsCount <= 0) {
        log::Warning("DailyRewrads: {} days reported; nothing unlocks", rewardsCount);
        return;
    }
    // Covers the cleared flags and the new count alike, so a stop midway does not leave a
    // half-reset cycle in the store.
    PrefsTransaction together;
    const int last = totalRewardsAvailable - 1;
    // A claimed last reward means the cycle is over. The count drops to 0 before the reported days
    // are added, so one reported day makes day 1 alone ready again.
    if (last >= 0 && DailyRewardsSaveSystem::GetIsRewardClaimed(last)) {
        log::Info("Resetting Rewards Stats");
        DailyRewardsSaveSystem::TotalRewardsUnlocked(0);
        for (int i = 0; i < totalRewardsAvailable; ++i)
            DailyRewardsSaveSystem::SetIsRewardClaimed(i, false);
    }
    // A clock moved years ahead reports thousands of days; the cycle holds at most its rewards.
    const int64_t unlocked = std::min<int64_t>(static_cast<int64_t>(UnlockedCount()) + rewardsCount,
                                               totalRewardsAvailable);
    // In a cycle of 7, a count of 5 and 4 reported days give min(9, 7) = 7. The sum is taken in 64
    // bits so that a huge day count cannot overflow it.
    DailyRewardsSaveSystem::TotalRewardsUnlocked(static_cast<int>(unlocked));
    SetButtonsState();
}

// One nonzero power-up amount brings in both, so 300 coins with 1 and 0 ends in "1 Magnigiers, 0
// Compass."
std::string DailyRewrads::SummaryText(int coins, int magnifiers, int compasses) {
    if (magnifiers != 0 || compasses != 0)
        return fmt::format("YOU GET {} COINS , {} Magnigiers, {} Compass.", coins, magnifiers,
                           compasses);
    return fmt::format("YOU GET {} COINS", coins);
}

void DailyRewrads::ClaimBtnPressed() {
    int64_t coins = 0, magnifiers = 0, compasses = 0;
    bool any = false;
    for (size_t i = 0; i < rewardItemList.size(); ++i) {
        RewardItem* item = rewardItemList[i].get();
        if (!item || StateOf(static_cast<int>(i)) != RewardState::Ready) continue;
        any = true;
        coins += item->rewardAmount;
        magnifiers += item->magnifierAmount;
        compasses += item->compassAmount;
    }
    // A press left over from a claim that is already done would promise nothing at all.
    if (!any) {
        log::Info("DailyRewrads: no reward is ready to claim");
        return;
    }
    // The totals are summed in 64 bits so that adding 32-bit amounts does not overflow; the
    // summary takes int, so larger values are cut to the 32-bit limits.
    auto clamp = [](int64_t v) {
        return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
    };
    if (ui::Text* text = claimedPanelDescText.get())
        text->SetText(SummaryText(clamp(coins), clamp(magnifiers), clamp(compasses)));
    if (SceneObject* panel = claimedPanelObj.get()) panel->SetActive(true);
}

void DailyRewrads::ClaimedPanelCollectBtnPressed() {
    // A second press while the rewards are being collected would only hide the summary early.
    if (collectRoutine_.IsRunning()) return;
    SceneObject* claim = claimBtnObj.get();
    // Hidden right away because collecting takes a frame per entry; the refresh at the end turns
    // the button back on if a reward is ready by then.
    if (claim && claim->activeSelf()) {
        claim->SetActive(false);
        if (TweenAnimation* attention = mainMenuDailyRewardsAnimation.get()) attention->Rewind();
    }
    collectRoutine_ = StartRoutine(CollectReady());
}

Routine DailyRewrads::CollectReady() {
    for (size_t i = 0; i < rewardItemList.size(); ++i) {
        RewardItem* item = rewardItemList[i].get();
        const int index = static_cast<int>(i);
        // The state is read at each step, not carried over from the summary: a claimed reward is
        // passed over, and one unlocked before its turn comes is granted too.
        if (item && StateOf(index) == RewardState::Ready) {
            // The reward and its claimed flag reach the store together, so a process killed
            // here neither loses the reward nor gives it again.
            PrefsTransaction together;
            SaveSystem::SetCollectedCoinsValue(item->rewardAmount);
            if (item->magnifierAmount != 0)
                SaveSystem::IncrementInPowerUpCounter(PowerUpType::Magnifier,
                                                      item->magnifierAmount);
            if (item->compassAmount != 0)
                SaveSystem::IncrementInPowerUpCounter(PowerUpType::Compass, item->compassAmount);
            DailyRewardsSaveSystem::SetIsRewardClaimed(index, true);
            log::Info("DailyRewrads: day {} collected: {} coins, {} magnifiers, {} compasses",
                      index + 1, item->rewardAmount, item->magnifierAmount, item->compassAmount);
        }
        co_await NextFrame();
    }
    // Comes after the loop so that the coin text shows the final total and the faces reflect every
    // flag just written.
    ShowBalance();
    SetButtonsState();
    if (SceneObject* panel = claimedPanelObj.get()) panel->SetActive(false);
    // The pop-up announces a reward that waits; none does now.
    if (!AnyReady()) Close();
    collectRoutine_.Reset();
}

void DailyRewrads::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void DailyRewrads::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

std::string DailyRewrads::NextRewardCaption(int32_t elapsedSeconds, int32_t intervalSeconds) const {
    const int last = totalRewardsAvailable - 1;
    // While the cycle is full and its last reward unclaimed, another day adds nothing. Once that
    // reward is claimed the next report starts a new cycle, so the countdown is shown again.
    const bool cycleFull = UnlockedCount() >= totalRewardsAvailable &&
                           !(last >= 0 && DailyRewardsSaveSystem::GetIsRewardClaimed(last));
    if (cycleFull || intervalSeconds <= 0) return "";
    // An elapsed time beyond the interval leaves 0, a negative one leaves the full interval.
    const int64_t left = std::clamp<int64_t>(static_cast<int64_t>(intervalSeconds) - elapsedSeconds,
                                             0, intervalSeconds);
    // For 18189 s left: 18189 / 3600 = 5, 303 % 60 = 3 and 18189 % 60 = 9, giving "5:03:09".
    return fmt::format("Next reward in {}:{:02}:{:02}", left / 3600, left / 60 % 60, left % 60);
}

}  // namespace peekaro
