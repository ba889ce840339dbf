// Every rewarded button of the game plays a test video and grants its reward once: the store's
// video offers, the gameplay power-up offers and the double-coins offer; and a reward action
// that adds time (as the timed level's continue does) runs once per watched video.
#include "engine/ui/Button.h"
#include "game/ads/AdsFixture.h"
#include "game/save/SaveSystem.h"
#include "game/screens/gameplay/GameplayHud.h"
#include "game/screens/menu/MainMenuScene.h"

namespace peekaro::testing {
namespace {

// Helpers for driving a rewarded offer from the button press to the closed video. The tests
// compare saved counters before and after.
class RewardedButtons : public AdsTest {
  protected:
    // Objects that carry the name but no Button component are skipped. The result keeps the
    // scene's object order, which the store test relies on when it pairs buttons with power-up
    // types by index.
    std::vector<ui::Button*> ButtonsNamed(Scene& scene, const std::string& name) {
        std::vector<ui::Button*> out;
        for (const auto& o : scene.objects())
            if (o->name == name)
                if (auto* b = o->GetComponent<ui::Button>()) out.push_back(b);
        return out;
    }
    // Presses `button` on its opened panel, watches the video to its end and closes it.
    void WatchThrough(ui::Button* button) {
        // Opens the button's own object and all its ancestors, since a closed panel anywhere above
        // would keep the button out of use.
        for (Transform* t = button->transform(); t; t = t->parent())
            t->sceneObject()->SetActive(true);
        ASSERT_TRUE(button->IsInteractable());
        // Needed before the press because a video may still be loading, for instance after the
        // previous one was watched. A failed ASSERT leaves this helper but not the calling test,
        // which then goes on to its own counter check.
        ASSERT_TRUE(RunUntil([] { return Orvo_AdsManager::IsRewardedVideoAvailable(); }, 5));
        button->Press();
        ASSERT_TRUE(RunUntil([this] { return overlay().fullScreenShowing(); }, 1));
        ASSERT_EQ(overlay().fullScreenKind(), adsim::FullScreenKind::Rewarded);
        // The overlay must report the reward before the video is closed; closing earlier would
        // test an abandoned video instead.
        ASSERT_TRUE(RunUntil(
            [this] {
                return overlay().statusText()->text.find("Reward earned") != std::string::npos;
            },
            4));
        RunSeconds(0.5);
        overlay().closeButton()->Press();
        RunSeconds(0.3);
    }
};

TEST_F(RewardedButtons, TheStoresVideoOffersEachGrantOnePowerUp) {
    remote[P::tenSecondsAds] = 0;
    StartAndLoadAll();
    // The build list has to be set before the load, which names the scene by its entry there.
    engine->scenes().SetBuildList({{"MainMenu", "", BuildMainMenuScene}});
    Scene* menu = engine->scenes().LoadSceneNow("MainMenu", LoadSceneMode::Additive);
    ASSERT_NE(menu, nullptr);
    RunSeconds(1);
    std::vector<ui::Button*> videos = ButtonsNamed(*menu, "Watch a video");
    ASSERT_EQ(videos.size(), 3u);
    // Listed in the order in which the menu's video buttons are found, so videos[0] must raise the
    // Magnifier count. Reordering the offers in the menu breaks this pairing.
    const PowerUpType types[] = {PowerUpType::Magnifier, PowerUpType::Compass,
                                 PowerUpType::HourGlass};
    for (int i = 0; i < 3; ++i) {
        // A fixed start of 2 makes the outcome exact: 3 is one grant, 2 is none and 4 is a double
        // grant.
        SaveSystem::SetPowerUpCounter(types[i], 2);
        const int before = 2;
        WatchThrough(videos[static_cast<size_t>(i)]);
        // Time after closing in which a late or repeated grant would still reach the counter.
        RunSeconds(3);
        EXPECT_EQ(SaveSystem::GetPowerUpCounter(types[i], 0), before + 1) << i;
    }
}

TEST_F(RewardedButtons, TheGameplayOffersGrantTheirPowerUpOrDoubleTheCoins) {
    remote[P::tenSecondsAds] = 0;
    SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, 0);
    SaveSystem::SetPowerUpCounter(PowerUpType::Compass, 0);
    StartAndLoadAll();
    Scene* scene = engine->scenes().CreateScene("Peekaro");
    BuildGameplayHud(*scene, GameplayHudOptions{});
    RunSeconds(0.5);
    // The baseline is read after the HUD is built, so whatever building it does to the counters
    // set above is not counted as a reward.
    const int magnifiers = SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0);
    const int compasses = SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0);
    std::vector<ui::Button*> watch = ButtonsNamed(*scene, "WatchButton");
    ASSERT_EQ(watch.size(), 2u);
    // Both videos are watched before either counter is checked, so the order of the two buttons
    // does not matter. A button that granted the other's power-up would show as +2 on one counter
    // and +0 on the other.
    for (ui::Button* b : watch) {
        WatchThrough(b);
        RunSeconds(3);
    }
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), magnifiers + 1);
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Compass, 0), compasses + 1);

    const int coins = SaveSystem::TotalCoins();
    std::vector<ui::Button*> twice = ButtonsNamed(*scene, "DoubleButton");
    ASSERT_EQ(twice.size(), 1u);
    WatchThrough(twice[0]);
    RunSeconds(3);
    // The offer is expected to add a fixed 100 coins, not to double the saved total: 500 coins
    // would become 600, and a repeated grant would make 700.
    EXPECT_EQ(SaveSystem::TotalCoins(), coins + 100);
}

TEST_F(RewardedButtons, TheGameplayAdvertisementHookAsksTwiceAndOneInterstitialShows) {
    remote[P::tenSecondsAds] = 0;
    StartAndLoadAll();
    Scene* scene = engine->scenes().CreateScene("Peekaro");
    GameplayHud hud = BuildGameplayHud(*scene, GameplayHudOptions{});
    RunSeconds(0.2);
    hud.manager->ShowInterStitialAd();
    RunSeconds(0.2);
    EXPECT_TRUE(logs.Contains("Pause add call"));
    EXPECT_EQ(logs.Count("ad shown: Interstitial"), 1u);
    // The second request finds the first one showing.
    EXPECT_EQ(logs.Count("Ads Instance Not Found! Interstitial Not Available"), 1u);
}

TEST_F(RewardedButtons, AContinueForAVideoAddsItsTimeOnce) {
    StartAndLoadAll();
    int secondsLeft = 0;
    Orvo_AdsManager::ShowRewardedVideo([&] { secondsLeft += 60; });
    // The reward must arrive while the video is still open, as nothing has closed it yet.
    ASSERT_TRUE(RunUntil([&] { return secondsLeft == 60; }, 5));
    RunSeconds(1);
    overlay().CloseFullScreen();
    RunSeconds(3);
    // Closing must not run the action again; a second run would leave 120.
    EXPECT_EQ(secondsLeft, 60);
}

}  // namespace
}  // namespace peekaro::testing
