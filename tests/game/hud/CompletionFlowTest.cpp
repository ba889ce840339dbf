// The level-completed flow: zoom out, confetti, panel, in this order and at these times; the
// panel's title by mode; the premium flag; the stored progress it leaves behind.

#include "engine/gestures/PanCameraController.h"
#include "engine/storage/Prefs.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

// One area of four objects and a coin, and a confetti object the flow shows.
nlohmann::json OneAreaLevel() {
    nlohmann::json level = SmallLevelJson();
    SetKinds(level, 4);
    auto& areas = LevelComponent(level)["searchAreaList"];
    areas.erase(1);
    level["objects"].push_back(
        {{"id", "confetti"}, {"active", false}, {"components", {{{"type", "ParticleSystem"}}}}});
    LevelComponent(level)["confettiParticlesObject"] = {{"ref", "confetti"}};
    return level;
}

class CompletionFlowTest : public HudTest {
  protected:
    void FindAll() {
        for (const char* id : {"a0", "a1", "a2", "a3"}) Tap(ScreenOf(id));
    }
};

TEST_F(CompletionFlowTest, ZoomOutThenConfettiThenPanelWithTheStoredLevelName) {
    Prefs::SetString("LevelName", "Rural Island");
    StartLevel(OneAreaLevel());
    pinch->SetZoom(8);
    pinch->maxZoom = 16;
    FindAll();
    // The last flight lands about 2 s after its tap; the flow starts on that arrival.
    int frames = 0;
    while (!manager->isGameCompleted && frames < 300) {
        Step();
        ++frames;
    }
    ASSERT_TRUE(manager->isGameCompleted);
    EXPECT_FALSE(pan->enabled());
    EXPECT_EQ(SaveSystem::GetCurrentLevelIndex(ModeType::Normal, 0), 1);

    Step(15);  // about 0.25 s into the zoom
    EXPECT_NEAR(pinch->zoom, 12.0f, 0.6f);
    Step(16);
    EXPECT_EQ(pinch->zoom, 16.0f);
    EXPECT_FALSE(pinch->enabled());
    EXPECT_FALSE(Find("confetti")->activeSelf());

    Wait(1.0f);
    EXPECT_TRUE(Find("confetti")->activeSelf());
    EXPECT_FALSE(ui->levelCompletedPanel->activeSelf());
    Wait(1.9f);
    EXPECT_FALSE(ui->levelCompletedPanel->activeSelf());
    Wait(0.2f);
    ASSERT_TRUE(ui->levelCompletedPanel->activeSelf());
    EXPECT_EQ(ui->levelCompletedPanelLevelNumTxt->text, "Rural Island Complete");

    // A second completion report changes nothing.
    ui->LevelCompleted();
    EXPECT_EQ(pinch->zoom, 16.0f);

    Press(Ui("LevelCompletedPanel/Card/ContinueButton"));
    EXPECT_FALSE(ui->levelCompletedPanel->activeSelf());
    Step(6);
    EXPECT_EQ(engine->scenes().GetActiveScene()->name(), "MainMenu");
}

TEST_F(CompletionFlowTest, TitleAndPremiumFlagByMode) {
    struct Case {
        ModeType mode;
        int levelIndex;
        const char* storedName;  // null: none stored
        const char* title;
    };
    const Case cases[] = {
        {ModeType::FindCats, 0, "Rural Island", "Challenge Level Complete"},
        {ModeType::Normal, 0, nullptr, " Complete"},
        {ModeType::Premium, 3, "Sky Garden", "Sky Garden Complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModeTypeName(c.mode));
        engine = std::make_unique<Engine>();
        if (c.storedName)
            Prefs::SetString("LevelName", c.storedName);
        else if (Prefs::HasKey("LevelName"))
            Prefs::SetString("LevelName", "");
        SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(c.mode));
        SaveSystem::SetCurrentLevelIndex(c.mode, c.levelIndex);
        StartLevel(OneAreaLevel(), PeekaroGameManager::LevelSceneName(c.mode, c.levelIndex));
        FindAll();
        Wait(7.0f);
        ASSERT_TRUE(ui->levelCompletedPanel->activeSelf());
        EXPECT_EQ(ui->levelCompletedPanelLevelNumTxt->text, c.title);
        EXPECT_EQ(SaveSystem::GetPremiumLevelCompleted(ModeType::Premium, 3),
                  c.mode == ModeType::Premium ? 1 : 0);
    }
    EXPECT_EQ(Prefs::GetInt("PremiumPremiumLevelCompleted3", 0), 1);
}

TEST_F(CompletionFlowTest, CompletionAfterALossIsIgnored) {
    StartLevel(OneAreaLevel());
    manager->isGameFail = true;
    FindAll();
    Wait(7.0f);
    EXPECT_FALSE(manager->isGameCompleted);
    EXPECT_FALSE(ui->levelCompletedPanel->activeSelf());
    EXPECT_TRUE(pinch->enabled());
}

}  // namespace
}  // namespace peekaro::testing
