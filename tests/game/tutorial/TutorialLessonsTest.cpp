// The sequencer, the tap-an-object and find-from-the-list lessons and the input hold, played
// through real frames and taps over a small level with the tutorial set.
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/render/SpriteMask.h"
#include "game/tutorial/TutorialFixture.h"

namespace peekaro::testing {
namespace {

TEST_F(TutorialTest, FirstVisitTeachesEachObjectOfTheClickListAndStoresTheFlagAfterTheFirst) {
    log::Capture logs;
    StartTutorialLevel();
    // Waiting before the camera goes: the level is not dimmed yet, the interface is away.
    // Shown, hanging under the object's ring, which the lesson shows once the camera goes.
    EXPECT_TRUE(tutorial->highlightedSpriteRenderer->sceneObject()->activeSelf());
    EXPECT_FLOAT_EQ(OverlayAlpha(), 0);
    EXPECT_FALSE(ui->pauseBtnObj->activeSelf());
    EXPECT_FALSE(ui->storeBtnObj->activeSelf());
    EXPECT_FALSE(ui->gameplayMenuPanel->activeSelf());
    EXPECT_FALSE(Shown(tutorial->tutorial1UIParentObj));
    EXPECT_FALSE(pan->enabled());
    EXPECT_FALSE(clamp->enabled());

    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial1HandObj); }));
    EXPECT_EQ(tutorial->currentDetectableObject.get(), Object("a0"));
    EXPECT_NEAR(OverlayAlpha(), PeekaroOneTimeTutorial::kOverlayAlpha, 1e-3);
    EXPECT_TRUE(Shown(tutorial->tutorial1Instruction1TxtObj));
    // The hole is cut on the object's ring, which the overlay hangs under, and the camera flew
    // to the object.
    SceneObject* ring = Find("a0-ring");
    ASSERT_TRUE(ring->GetComponent<SpriteMask>());
    EXPECT_TRUE(ring->activeInHierarchy());
    EXPECT_EQ(tutorial->highlightedSpriteRenderer->transform()->parent(), ring->transform());
    const Vec3 a0 = Find("a0")->transform()->position();
    EXPECT_NEAR(camera->transform()->position().x, a0.x, 0.2f);
    EXPECT_NEAR(camera->transform()->position().y, a0.y, 0.2f);
    EXPECT_FALSE(SaveSystem::FirstTimeClickObjTutorialCompleted());

    TapObject("a0");
    ASSERT_TRUE(Collected("a0"));
    ASSERT_TRUE(StepUntil([&] { return SaveSystem::FirstTimeClickObjTutorialCompleted(); }, 2));
    // Stored after the first object, while the second is still to come.
    EXPECT_TRUE(ui->gameplayMenuPanel->activeSelf());
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(InputFree());
    EXPECT_EQ(tutorial->highlightedSpriteRenderer->transform()->parent(), tutorial->transform());
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial1Instruction2TxtObj); }, 3));
    EXPECT_FALSE(Shown(tutorial->tutorial1HandObj));

    // The second step shows its hand and words again, at their full size.
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial1HandObj); }));
    EXPECT_EQ(tutorial->currentDetectableObject.get(), Object("a2"));
    ASSERT_TRUE(Shown(tutorial->tutorial1Instruction1TxtObj));
    EXPECT_FLOAT_EQ(tutorial->tutorial1Instruction1TxtObj->transform()->localScale().x, 1);
    EXPECT_FALSE(ui->gameplayMenuPanel->activeSelf());
    TapObject("a2");
    ASSERT_TRUE(Collected("a2"));
    ASSERT_TRUE(StepUntil([&] { return logs.Contains("FirstTutorial=>Completed"); }, 10));
    EXPECT_EQ(logs.Count("FirstTutorial=>Started"), 1u);
    // Then the magnifier lesson.
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial2HandObj); }, 3));
    EXPECT_TRUE(ui->searchPowerBtn->sceneObject()->activeSelf());
}

TEST_F(TutorialTest, ObjectFoundBeforeTheCameraGetsThereEndsItsStepWithoutDimming) {
    StartTutorialLevel();
    ASSERT_FALSE(Shown(tutorial->tutorial1HandObj));
    TapObject("a0");  // during the wait before the flight
    ASSERT_TRUE(Collected("a0"));
    ASSERT_TRUE(StepUntil([&] { return SaveSystem::FirstTimeClickObjTutorialCompleted(); }, 2));
    // The step of a0 goes no further: no flight to it, no dimming, no hand.
    for (int i = 0; i < 5 * 60 && tutorial->currentDetectableObject.get() == Object("a0"); ++i) {
        EXPECT_FALSE(Shown(tutorial->tutorial1HandObj));
        EXPECT_LT(OverlayAlpha(), 0.01f);
        Step();
    }
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial1HandObj); }));
    EXPECT_EQ(tutorial->currentDetectableObject.get(), Object("a2"));
}

TEST_F(TutorialTest, ObjectFoundWhileTheLevelDimsLeavesNoHandOrWordsBehind) {
    StartTutorialLevel();
    ASSERT_TRUE(StepUntil([&] { return OverlayAlpha() > 0.2f; }));
    ASSERT_FALSE(Shown(tutorial->tutorial1HandObj));
    TapObject("a0");
    ASSERT_TRUE(Collected("a0"));
    // The dimming's end comes before the find's fade-out is over.
    ASSERT_TRUE(StepUntil([&] { return tutorial->isTutorialComplete; }, 2));
    for (int i = 0; i < 60; ++i, Step()) {
        ASSERT_FALSE(Shown(tutorial->tutorial1HandObj)) << "frame " << i;
        ASSERT_FALSE(Shown(tutorial->tutorial1Instruction1TxtObj)) << "frame " << i;
    }
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(InputFree());
}

TEST_F(TutorialTest, WithEveryLessonDoneNothingIsShownAndTheButtonsStay) {
    StoreLessonsDone(4);
    log::Capture logs;
    StartTutorialLevel();
    EXPECT_FALSE(tutorial->sceneObject()->activeSelf());
    EXPECT_TRUE(ui->pauseBtnObj->activeSelf());
    EXPECT_TRUE(ui->storeBtnObj->activeSelf());
    EXPECT_TRUE(ui->searchPowerBtn->sceneObject()->activeSelf());
    EXPECT_TRUE(ui->navigatePowerBtn->sceneObject()->activeSelf());
    EXPECT_TRUE(ui->gameplayMenuPanel->activeSelf());
    EXPECT_TRUE(InputFree());
    for (int i = 0; i < 8 * 60; ++i) {
        ASSERT_FALSE(OverlayShown());
        for (const auto* lesson :
             {&tutorial->tutorial1UIParentObj, &tutorial->tutorial2UIParentObj,
              &tutorial->tutorial3UIParentObj, &tutorial->tutorial4UIParentObj})
            ASSERT_FALSE(Shown(*lesson)) << "frame " << i;
        Step();
    }
    EXPECT_FALSE(logs.Contains("FirstTutorial=>Started"));
    EXPECT_FALSE(logs.Contains("CompassTutorial()"));
}

TEST_F(TutorialTest, PanIsOffButPinchZoomWorksUntilTheOverlayFadesIn) {
    StartTutorialLevel();
    ASSERT_FALSE(Shown(tutorial->tutorial1HandObj));
    const Vec3 before = camera->transform()->position();
    Input::PushPointer({PointerEvent::Kind::Down, 0, {270, 480}});
    Step();
    for (int i = 1; i <= 8; ++i) {
        Input::PushPointer({PointerEvent::Kind::Move, 0, {270.0f + 20 * i, 480}});
        Step();
    }
    Input::PushPointer({PointerEvent::Kind::Up, 0, {430, 480}});
    Step();
    EXPECT_FLOAT_EQ(camera->transform()->position().x, before.x) << "the drag panned";
    EXPECT_FLOAT_EQ(camera->transform()->position().y, before.y);

    const float zoomBefore = camera->orthographicSize;
    Input::PushWheel(3, {270, 480});
    Step(10);
    EXPECT_LT(camera->orthographicSize, zoomBefore - 0.1f) << "the wheel did not zoom in";

    ASSERT_TRUE(StepUntil([&] { return OverlayAlpha() > 0; }));
    EXPECT_FALSE(pinch->enabled());
    const float zoomDimmed = camera->orthographicSize;
    Input::PushWheel(3, {270, 480});
    Step(10);
    EXPECT_FLOAT_EQ(camera->orthographicSize, zoomDimmed) << "zoomed while the level dims";
}

TEST_F(TutorialTest, FindFromListTakesATouchOnlyAfterItsWaitAndStoresItsFlag) {
    StoreLessonsDone(3);
    StartTutorialLevel();
    const Vec2 topBar = CentreOf(Ui("GameplayMenuPanel/TopBar"));
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial4Instruction1TxtObj); }, 3));
    EXPECT_TRUE(Shown(tutorial->tutorial4Arrow));
    EXPECT_TRUE(InputHeld());
    // A touch that is over before the wait ends is not the one asked for.
    Tap(topBar);
    Step(10);
    EXPECT_FALSE(SaveSystem::FindItemsFromListTutorialCompleted());
    EXPECT_TRUE(tutorial->sceneObject()->activeSelf());
    // One that began before the wait ended and is still down counts.
    Input::PushPointer({PointerEvent::Kind::Down, 0, topBar});
    ASSERT_TRUE(StepUntil([&] { return SaveSystem::FindItemsFromListTutorialCompleted(); }, 2));
    EXPECT_FALSE(Shown(tutorial->tutorial4Instruction1TxtObj));
    EXPECT_TRUE(InputFree());
    Input::PushPointer({PointerEvent::Kind::Up, 0, topBar});
    Step(2);
    EXPECT_FALSE(tutorial->sceneObject()->activeSelf());
    EXPECT_TRUE(ui->pauseBtnObj->activeSelf());
    EXPECT_TRUE(ui->storeBtnObj->activeSelf());
    EXPECT_EQ(ui->totalItemsCollected, 0) << "the touch found something";
}

TEST_F(TutorialTest, LeavingDuringTheMagnifierLessonStartsTheNextVisitThere) {
    StartTutorialLevel();
    PlayClickLesson();
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial2HandObj); }, 5));
    EXPECT_TRUE(InputHeld());

    log::Capture logs;
    Revisit();
    // The finds are back as found, and the input is the player's until a lesson holds it.
    EXPECT_TRUE(Collected("a0"));
    EXPECT_TRUE(Collected("a2"));
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial2HandObj); }, 5));
    EXPECT_FALSE(logs.Contains("FirstTutorial=>Started"));
    EXPECT_FALSE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
}

// A restart after each lesson shows that lesson no more: the visit goes on with the next.
class RestartAfterLesson : public TutorialTest, public ::testing::WithParamInterface<int> {};

TEST_P(RestartAfterLesson, DoesNotShowItAgain) {
    const int done = GetParam();
    StartTutorialLevel();
    PlayClickLesson();
    if (done > 1) PlayPowerUpLesson(Lesson::Magnifier, "a1");
    if (done > 2) PlayPowerUpLesson(Lesson::Compass, "a3");
    if (done > 3) PlayFindFromListLesson();
    const std::vector<bool> stored = {SaveSystem::FirstTimeClickObjTutorialCompleted(),
                                      SaveSystem::FirstTimeMagnifierPowerTutorialCompleted(),
                                      SaveSystem::FirstTimeCompassPowerTutorialCompleted(),
                                      SaveSystem::FindItemsFromListTutorialCompleted()};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(stored[size_t(k)], k < done) << "lesson " << k + 1;

    Revisit();
    const Ref<SceneObject>* parents[] = {
        &tutorial->tutorial1UIParentObj, &tutorial->tutorial2UIParentObj,
        &tutorial->tutorial3UIParentObj, &tutorial->tutorial4UIParentObj};
    if (done == 4) {
        EXPECT_FALSE(tutorial->sceneObject()->activeSelf());
        EXPECT_TRUE(InputFree());
        return;
    }
    bool nextShown = false;
    for (int i = 0; i < 20 * 60 && !nextShown; ++i) {
        for (int k = 0; k < done; ++k) ASSERT_FALSE(Shown(*parents[k])) << "lesson " << k + 1;
        nextShown = Shown(*parents[done]);
        Step();
    }
    EXPECT_TRUE(nextShown) << "lesson " << done + 1 << " did not come";
}

INSTANTIATE_TEST_SUITE_P(Lessons, RestartAfterLesson, ::testing::Values(1, 2, 3, 4));

}  // namespace
}  // namespace peekaro::testing
