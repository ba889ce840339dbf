// Power-up buttons: counts, badges and video icons, spending, the video offers and the alert,
// the navigation arrow.

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTree.h"
#include "game/hud/HudFixture.h"

namespace peekaro::testing {
namespace {

class PowerUpButtonsTest : public HudTest {
  protected:
    void Start() {
        nlohmann::json level = SmallLevelJson();
        SetKinds(level, 4);
        StartLevel(level);
    }
    SceneObject* Magnifier() { return Ui("GameplayMenuPanel/MagnifierButton"); }
    SceneObject* Compass() { return Ui("GameplayMenuPanel/CompassButton"); }
    // True only when both buttons can be pressed. A false result therefore proves that at least
    // one is held, not that both are.
    bool ButtonsUsable() {
        return ui->searchPowerBtn->IsInteractable() && ui->navigatePowerBtn->IsInteractable();
    }
};

TEST_F(PowerUpButtonsTest, CountsBadgesAndVideoIconsFollowTheStoredCounts) {
    Start();
    // Nothing has been stored yet, so these are the starting counts.
    EXPECT_EQ(ui->searchPowerCountertxt->text, "5");
    EXPECT_EQ(ui->navigationPowerCountertxt->text, "5");
    struct Case {
        int magnifiers, compasses;
    };
    // The pairs put the two counts on different sides of zero, so a badge wired to the wrong
    // power-up would show. With -1 the text still reads "-1", but the badge is hidden and the
    // video icon takes its place, just as for 0.
    for (const Case c : {Case{0, 3}, Case{2, 0}, Case{-1, 1}, Case{7, 7}}) {
        SCOPED_TRACE(std::to_string(c.magnifiers) + " " + std::to_string(c.compasses));
        powerUps->SetPowerUpCounter(PowerUpType::Magnifier, c.magnifiers);
        powerUps->SetPowerUpCounter(PowerUpType::Compass, c.compasses);
        EXPECT_EQ(ui->searchPowerCountertxt->text, std::to_string(c.magnifiers));
        EXPECT_EQ(ui->navigationPowerCountertxt->text, std::to_string(c.compasses));
        EXPECT_EQ(ui->searchPowerCounterObj->activeSelf(), c.magnifiers > 0);
        EXPECT_EQ(ui->searchPowerAdIconObj->activeSelf(), c.magnifiers <= 0);
        EXPECT_EQ(ui->navigationPowerCounterObj->activeSelf(), c.compasses > 0);
        EXPECT_EQ(ui->navigationPowerAdIconObj->activeSelf(), c.compasses <= 0);
    }
}

// What a label draws: the lines that fit its rectangle, laid out as on screen, and the width
// of the widest in pixels.
struct Drawn {
    std::string text;
    float width = 0;
};
Drawn DrawnText(ui::Text* label) {
    auto node = ui::UiTree::Resolve(label->transform());
    // A label that resolves to no node gives a marker text that can never equal a number, so the
    // comparison fails with a readable message.
    if (!node) return {"<not drawn>"};
    // Layout is done in screen pixels, so the rectangle's local width and height are multiplied by
    // this scale before they are compared with line sizes.
    const float scale = node->toScreen.UniformScale();
    const Rect& r = node->localRect;
    const bool wrap = label->horizontalOverflow == ui::HorizontalWrapMode::Wrap;
    Drawn out;
    float used = 0;
    // A width of -1 stands for no limit when the label does not wrap. The line then keeps its full
    // width, which lets the caller notice digits wider than the badge.
    for (const ui::Text::Line& line : label->Layout(scale, wrap ? r.width * scale : -1.0f)) {
        // Lines that do not fit the height are left out, with half a pixel allowed for rounding.
        // With a height of 20 and a scale of 2 the limit is 40.5, so two lines of 18 fit (36) and
        // a third (54) is dropped.
        if (used + line.height > r.height * scale + 0.5f) break;
        used += line.height;
        if (!out.text.empty()) out.text += "\n";
        for (const auto& segment : line.segments) out.text += segment.text;
        out.width = std::max(out.width, line.width);
    }
    return out;
}

TEST_F(PowerUpButtonsTest, LargeCountsShowWholeOnTheBadgeAndOnScreen) {
    Start();
    // The counts grow from one digit to ten; the last is the largest 32-bit signed value and so
    // the widest positive count an int can hold.
    for (int count : {5, 42, 3657, 250000, 2147483647}) {
        SCOPED_TRACE(count);
        powerUps->SetPowerUpCounter(PowerUpType::Magnifier, count);
        powerUps->SetPowerUpCounter(PowerUpType::Compass, count);
        Step();
        for (ui::Text* label :
             {ui->searchPowerCountertxt.get(), ui->navigationPowerCountertxt.get()}) {
            const Drawn drawn = DrawnText(label);
            EXPECT_EQ(drawn.text, std::to_string(count));
            // The badge is the label's parent, so the cast relies on the label staying a direct
            // child of it.
            const Rect badge = ui::RectTransformUtility::GetScreenRect(
                static_cast<RectTransform*>(label->transform()->parent()));
            EXPECT_LE(drawn.width, badge.width) << "the digits run past the badge";
            EXPECT_GE(badge.xMin(), 0);
            // The test screen is 540 pixels wide, so a badge that widens must not run over either
            // edge.
            EXPECT_LE(badge.xMax(), 540);
        }
    }
    // A count of one or two digits keeps the round badge.
    powerUps->SetPowerUpCounter(PowerUpType::Magnifier, 7);
    Step();
    const Rect round = ui::RectTransformUtility::GetScreenRect(
        static_cast<RectTransform*>(ui->searchPowerCounterObj->transform()));
    // This follows the ten-digit count, so it also proves that a widened badge shrinks back to a
    // circle.
    EXPECT_NEAR(round.width, round.height, 0.5f);
}

TEST_F(PowerUpButtonsTest, MagnifierSpendsOneAndHoldsTheButtonsUntilTheObjectIsFound) {
    Start();
    // Capturing starts after the level is up, so the lines found below come from the press and not
    // from loading.
    log::Capture capture;
    Press(Magnifier());
    EXPECT_TRUE(capture.Contains("abcddd"));
    EXPECT_TRUE(
        capture.Contains("PowerUpsManager.Instance.GetPowerUpCounter(PowerUpType.Magnifier)=>5"));
    // The use is paid for at the press, before the object is found. The log line above still shows
    // 5 because it reads the count before the spending.
    EXPECT_EQ(ui->searchPowerCountertxt->text, "4");
    EXPECT_FALSE(ButtonsUsable());
    // The tap has to wait for the flight: an object's screen point changes with the camera, so a
    // point taken earlier would miss.
    Wait(1.2f);  // the camera flight
    EXPECT_FALSE(ButtonsUsable());
    // The first unfound object of the unlocked areas is the one highlighted.
    Tap(ScreenOf("a0"));
    EXPECT_TRUE(ButtonsUsable());
    // The fallback of 0 differs from the expected 4, so a count that was shown but never stored
    // would fail here.
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 0), 4);
}

TEST_F(PowerUpButtonsTest, EmptyMagnifierOpensTheOfferAndNoVideoShowsTheAlertOnce) {
    Start();
    powerUps->SetPowerUpCounter(PowerUpType::Magnifier, 0);
    Press(Magnifier());
    EXPECT_TRUE(ui->magnifierRewardedAdPanel->activeSelf());
    EXPECT_TRUE(ButtonsUsable());  // nothing was spent or started
    Press(Ui("MagnifierRewardedAdPanel/Card/WatchButton"));
    ASSERT_TRUE(ui->alertPopUpObj->activeSelf());
    EXPECT_EQ(ui->alertPopUpText->text, "Video Not Available");
    // Pressing again while the alert is up changes nothing (the alert covers the button).
    ui->alertPopUpText->SetText("changed");
    // The handler is called directly because a press could not get through the alert. The altered
    // text acts as a marker: had the alert been opened again, the text would have been written
    // anew.
    ui->MagnifierRewardedAdBtn();
    EXPECT_EQ(ui->alertPopUpText->text, "changed");
    EXPECT_TRUE(ui->magnifierRewardedAdPanel->activeSelf());
    // Here the fallback is 5, so a missing stored value cannot pass for the expected 0.
    EXPECT_EQ(SaveSystem::GetPowerUpCounter(PowerUpType::Magnifier, 5), 0);
    Press(Ui("AlertPopUp/Card/OkButton"));
    EXPECT_FALSE(ui->alertPopUpObj->activeSelf());
    Press(Ui("MagnifierRewardedAdPanel/Card/CloseButton"));
    EXPECT_FALSE(ui->magnifierRewardedAdPanel->activeSelf());
}

TEST_F(PowerUpButtonsTest, CompassArrowPointsAtTheObjectUntilItIsFoundByAnyTap) {
    Start();
    log::Capture capture;
    Press(Compass());
    EXPECT_TRUE(
        capture.Contains("PowerUpsManager.Instance.GetPowerUpCounter(PowerUpType.Compass)=>5"));
    EXPECT_FALSE(capture.Contains("abcddd"));
    EXPECT_EQ(ui->navigationPowerCountertxt->text, "4");
    Transform* spawned = Ui("SpawnedUI")->transform();
    ASSERT_EQ(spawned->childCount(), 1);
    SceneObject* arrow = spawned->GetChild(0)->sceneObject();
    EXPECT_EQ(arrow->name, "NavigationArrow");
    EXPECT_FALSE(ButtonsUsable());
    // The arrow stands in the middle of the screen.
    const Vec2 centre = PivotOf(arrow);
    EXPECT_NEAR(centre.x, 270, 1);
    EXPECT_NEAR(centre.y, 480, 1);

    // The nearest unfound object to the camera: its direction from the middle is the arrow's.
    DetectableObject* target = nullptr;
    // The press leaves a listener on the object it chose, which is how the test learns the target
    // without repeating the search for the nearest one.
    for (auto& d : level->currentDetectableObjectList)
        if (d->onCollectionComplete.ListenerCount() > 0) target = d.get();
    ASSERT_TRUE(target);
    // The arrow gets a frame to turn towards the target before its angle is read.
    Step();
    const Vec2 to = ScreenOf(target->sceneObject()->name) - centre;
    // The angle from atan2 starts at the right-hand axis, while an unturned arrow points up, hence
    // the 90 degrees taken off. A target straight above gives 90 - 90 = 0, and one to the right
    // gives 0 - 90 = -90.
    const float expected = std::atan2(to.y, to.x) * 180.0f / 3.14159265f - 90.0f;
    float turned = arrow->transform()->eulerAngles().z;
    // Angles that differ by whole turns must count as equal. Adding 720 keeps the value positive
    // for fmod: 270 against -90 gives 1080, which leaves 0. A tiny negative difference comes out
    // just below 360, so both ends of the range are accepted.
    float diff = std::fmod(turned - expected + 720.0f, 360.0f);
    EXPECT_TRUE(diff < 1.0f || diff > 359.0f) << turned << " vs " << expected;

    // An ordinary tap on the target is enough to end the help: the arrow, its routine and the hold
    // on the buttons must all go.
    Tap(ScreenOf(target->sceneObject()->name));
    Step(2);
    EXPECT_FALSE(spawned->Find("NavigationArrow"));
    EXPECT_FALSE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning());
    EXPECT_TRUE(ButtonsUsable());
    Press(Compass());
    EXPECT_EQ(ui->navigationPowerCountertxt->text, "3");
}

TEST_F(PowerUpButtonsTest, RefusedUseGivesTheButtonsBack) {
    Start();
    // Nothing within the compass's reach.
    for (auto& d : level->currentDetectableObjectList) d->transform()->SetPosition({900, 900, 0});
    // With every object out of reach the press finds no target, so no use may be spent, no arrow
    // may be left behind and the buttons must not stay locked.
    Press(Compass());
    EXPECT_EQ(ui->navigationPowerCountertxt->text, "5");
    EXPECT_EQ(Ui("SpawnedUI")->transform()->childCount(), 0);
    EXPECT_TRUE(ButtonsUsable());
}

}  // namespace
}  // namespace peekaro::testing
