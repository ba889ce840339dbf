// The scene loader: the case-insensitive name lookup, the percentage text over the frames of a
// load, and names that are not in the build.

#include "engine/log/Log.h"
#include "game/menu/MenuFixture.h"

namespace peekaro::testing {
namespace {

TEST_F(MenuTest, BuildIndexByNameIgnoresCaseAndNeedsTheWholeName) {
    struct Case {
        const char* name;
        int index;
    };
    // The expected indexes are positions in the build list that the MenuTest constructor fills:
    // Consent 0, SplashScreen 1, MainMenu 2, Peekaro 3, FindCats12 4, Normal1 5. A changed order
    // there changes this table too. A miss, the empty name included, gives -1.
    const Case cases[] = {
        {"MainMenu", 2},        {"mainmenu", 2},   {"MAINMENU", 2},
        {"Consent", 0},         {"peekaro", 3},    {"FindCats12", 4},
        {"findcats12", 4},      {"FindCats1", -1},  // a prefix of FindCats12
        {"FindCats123", -1},    {"Normal1", 5},    {"normal1", 5},
        {"Normal1.json", -1},  // the extension is not part of the name
        {"levels/Normal1", -1}, {"", -1},          {"Nowhere", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(loader->GetBuildIndexBySceneName(c.name), c.index) << c.name;
}

TEST_F(MenuTest, PercentageCaptionTable) {
    struct Case {
        float progress;
        const char* text;
    };
    // The whole part is padded to two digits, so 0.05 reads "05%", while a fraction is kept only
    // where there is one: 0.375 reads "37.5%".
    const Case cases[] = {{0.0f, "00%"},     {0.05f, "05%"}, {0.09f, "09%"}, {0.1f, "10%"},
                          {0.3f, "30%"},     {0.5f, "50%"},  {0.6f, "60%"},  {0.9f, "90%"},
                          {0.375f, "37.5%"}, {1.0f, "100%"}};
    for (const Case& c : cases)
        EXPECT_EQ(LoadScene::ProgressCaption(c.progress), c.text) << c.progress;
}

TEST_F(MenuTest, LoadingScreenCountsUpOverFramesThenTheSceneIsReplaced) {
    auto* starter = menu->CreateObject("Level list")->AddComponent<Starter>();
    Step();
    ASSERT_FALSE(AudioListener::pause);
    starter->StartRoutine(loader->LoadSceneWithParameter("PEEKARO"));
    // No frame has run since StartRoutine, so these three checks show that the routine runs up to
    // its first wait inside that call.
    EXPECT_TRUE(AudioListener::pause) << "sound pauses as the load starts";
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_EQ(loader->progressText->text, "00%");
    // What each frame draws: the render phase comes after the routines and before the scene
    // loading step of the frame.
    std::vector<std::string> seen;
    std::vector<float> fills;
    // The loader dies with the menu scene during the load. The hook reads it through this Ref,
    // which turns false then, where the raw loader pointer would dangle.
    Ref<LoadScene> live(loader);
    const ListenerId hook = engine->AddFrameHook(FramePhase::Render, [&] {
        if (!live) return;
        seen.push_back(live->progressText->text);
        fills.push_back(live->fillImage->fillAmount);
    });
    for (int frame = 0; frame < 10 && !GameplayLoaded(); ++frame) Step();
    // The hook holds references to locals of this test, so it is removed before the assertion
    // below can return from the body.
    engine->RemoveFrameHook(hook);
    ASSERT_TRUE(GameplayLoaded());
    EXPECT_EQ(gameplayLoads, 1);
    // Four frames are drawn before the swap. The scene is replaced in the loading step after the
    // fourth render, so a full "100%" is not among the captions.
    EXPECT_EQ(seen, (std::vector<std::string>{"00%", "30%", "60%", "90%"}));
    EXPECT_EQ(fills, (std::vector<float>{0.0f, 0.3f, 0.6f, 0.9f}));
    EXPECT_TRUE(AudioListener::pause) << "stays paused until the next scene unpauses it";
    EXPECT_FALSE(LoadScene::Instance) << "the menu's loader went with its scene";
}

TEST_F(MenuTest, UnknownSceneNameLoadsNothingAndLeavesTheMenuAsItWas) {
    auto* starter = menu->CreateObject("Level list")->AddComponent<Starter>();
    Step();
    log::Capture logs;
    starter->StartRoutine(loader->LoadSceneWithParameter("FindCats1"));
    // The successful load above needs four frames, so six would be enough for a wrongly started
    // one to show itself.
    Step(6);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "no scene named \"FindCats1\""));
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(loadingPanel->activeSelf());
    EXPECT_EQ(engine->scenes().GetActiveScene(), menu);
    EXPECT_EQ(gameplayLoads, 0);
}

TEST_F(MenuTest, FailedLoadTakesTheLoadingScreenAwayAndGivesTheSoundBack) {
    // In the build by name, but its file does not exist.
    auto* starter = menu->CreateObject("Level list")->AddComponent<Starter>();
    Step();
    log::Capture logs;
    // The lower-case name resolves to index 5, so this load starts like a good one, with sound
    // paused and the panel up. The error comes later and has to undo both.
    starter->StartRoutine(loader->LoadSceneWithParameter("normal1"));
    EXPECT_TRUE(AudioListener::pause);
    Step(8);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "loading build index 5 failed"));
    EXPECT_FALSE(AudioListener::pause);
    EXPECT_FALSE(loadingPanel->activeSelf());
    EXPECT_EQ(engine->scenes().GetActiveScene(), menu);
}

TEST_F(MenuTest, InstanceIsTheLiveLoader) {
    EXPECT_EQ(LoadScene::Instance.get(), loader);
    auto* second = menu->CreateObject("Second loader")->AddComponent<LoadScene>();
    // A second loader does not displace a living first one.
    EXPECT_EQ(LoadScene::Instance.get(), loader);
    Destroy(loader->sceneObject());
    Step();
    // The second loader is still there but is not promoted when the first goes. Instance stays
    // empty until a new loader is added, as the third one shows.
    EXPECT_FALSE(LoadScene::Instance);
    auto* third = menu->CreateObject("Third loader")->AddComponent<LoadScene>();
    EXPECT_EQ(LoadScene::Instance.get(), third);
    EXPECT_NE(second, third);
}

}  // namespace
}  // namespace peekaro::testing
