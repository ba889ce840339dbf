// Scene-file registration of the achievements' and the daily rewards' components, kept in one
// place.

#include "engine/serialize/ComponentRegistry.h"
#include "game/menu/rewards/AchievementPanel.h"
#include "game/menu/rewards/AchievementPanelButton.h"
#include "game/menu/rewards/DailyRewards.h"
#include "game/menu/rewards/DailyRewrads.h"
#include "game/menu/rewards/PowerUpRewardPanel.h"
#include "game/menu/rewards/RewardItem.h"

namespace peekaro {

// Each entry pairs a text name with a pointer to a member: Field for data, Operation for a member
// function that a scene event can be bound to. The compiler checks the pointer but not the text,
// so renaming a member breaks the build here, while a mistyped string compiles. If you rename a
// member, keep its string unless the scene files change with it.
PEEKARO_COMPONENT_TYPE(AchievementPanelButton, [](auto& t) {
    t.Field("fillImage", &AchievementPanelButton::fillImage)
        .Field("progressTxt", &AchievementPanelButton::progressTxt)
        .Field("clearImageObj", &AchievementPanelButton::clearImageObj)
        .Field("claimBtn", &AchievementPanelButton::claimBtn)
        .Field("achievementType", &AchievementPanelButton::achievementType)
        .Field("totalItemsToUnlockThis", &AchievementPanelButton::totalItemsToUnlockThis)
        .Field("powerUpType", &AchievementPanelButton::powerUpType)
        .Field("powerUpRewardAmount", &AchievementPanelButton::powerUpRewardAmount)
        .Operation("Refresh", &AchievementPanelButton::Refresh);
});

// Open, Close and AchievementUnlocked are passed as plain member addresses. Adding an overload of
// one of them would make its address ambiguous here and stop the build until the wanted signature
// is spelled out.
PEEKARO_COMPONENT_TYPE(AchievementPanel, [](auto& t) {
    t.Field("achievementPanelButtonList", &AchievementPanel::achievementPanelButtonList)
        .Field("content", &AchievementPanel::content)
        .Field("panelObj", &AchievementPanel::panelObj)
        .Field("animationDuration", &AchievementPanel::animationDuration)
        .Field("easyType", &AchievementPanel::easyType)
        .Operation("Open", &AchievementPanel::Open)
        .Operation("Close", &AchievementPanel::Close)
        .Operation("AchievementUnlocked", &AchievementPanel::AchievementUnlocked);
});

// onClaimBtnClickedEvent is registered as data and ClaimBtnClicked as an operation, although their
// names are close. Swapping the two strings would still compile.
PEEKARO_COMPONENT_TYPE(PowerUpRewardPanel, [](auto& t) {
    t.Field("panelObj", &PowerUpRewardPanel::panelObj)
        .Field("rewardPanelObj", &PowerUpRewardPanel::rewardPanelObj)
        .Field("powerTypeObjList", &PowerUpRewardPanel::powerTypeObjList)
        .Field("powerUpAmountTxt", &PowerUpRewardPanel::powerUpAmountTxt)
        .Field("claimBtnObj", &PowerUpRewardPanel::claimBtnObj)
        .Field("onClaimBtnClickedEvent", &PowerUpRewardPanel::onClaimBtnClickedEvent)
        .Operation("ClaimBtnClicked", &PowerUpRewardPanel::ClaimBtnClicked);
});

// This type registers data only. A function must be added here as an Operation before scene events
// can name it. dayTextstring and dayText are separate members, and each needs its own entry.
PEEKARO_COMPONENT_TYPE(RewardItem, [](auto& t) {
    t.Field("lockedStateObj", &RewardItem::lockedStateObj)
        .Field("readyToClaimStateObj", &RewardItem::readyToClaimStateObj)
        .Field("claimedStateObj", &RewardItem::claimedStateObj)
        .Field("rewardAmount", &RewardItem::rewardAmount)
        .Field("magnifierAmount", &RewardItem::magnifierAmount)
        .Field("compassAmount", &RewardItem::compassAmount)
        .Field("dayTextstring", &RewardItem::dayTextstring)
        .Field("dayText", &RewardItem::dayText)
        .Field("amountText", &RewardItem::amountText)
        .Field("magnifierText", &RewardItem::magnifierText)
        .Field("compassText", &RewardItem::compassText);
});

// DailyRewrads and DailyRewards are two different classes, each with its own header, and their
// names differ only in the order of two letters. Both register panelObj, Open and Close, so check
// the spelling before you edit either block or copy entries between them.
PEEKARO_COMPONENT_TYPE(DailyRewrads, [](auto& t) {
    t.Field("totalRewardsAvailable", &DailyRewrads::totalRewardsAvailable)
        .Field("rewardItemList", &DailyRewrads::rewardItemList)
        .Field("onCoinsUpdateEvent", &DailyRewrads::onCoinsUpdateEvent)
        .Field("coinsTxt", &DailyRewrads::coinsTxt)
        .Field("panelObj", &DailyRewrads::panelObj)
        .Field("claimBtnObj", &DailyRewrads::claimBtnObj)
        .Field("mainMenuDailyRewardsAnimation", &DailyRewrads::mainMenuDailyRewardsAnimation)
        .Field("claimedPanelObj", &DailyRewrads::claimedPanelObj)
        .Field("claimedPanelDescText", &DailyRewrads::claimedPanelDescText)
        .Operation("RewardsAvailable", &DailyRewrads::RewardsAvailable)
        .Operation("ClaimBtnPressed", &DailyRewrads::ClaimBtnPressed)
        .Operation("ClaimedPanelCollectBtnPressed", &DailyRewrads::ClaimedPanelCollectBtnPressed)
        .Operation("SetButtonsState", &DailyRewrads::SetButtonsState)
        .Operation("Open", &DailyRewrads::Open)
        .Operation("Close", &DailyRewrads::Close);
});

// The three names here also appear in the DailyRewrads block, but they point at this class's own
// members. Entries such as claimBtnObj or RewardsAvailable exist only for the other type.
PEEKARO_COMPONENT_TYPE(DailyRewards, [](auto& t) {
    t.Field("panelObj", &DailyRewards::panelObj)
        .Operation("Open", &DailyRewards::Open)
        .Operation("Close", &DailyRewards::Close);
});

}  // namespace peekaro
