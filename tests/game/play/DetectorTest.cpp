/*
 * Drives the tap detector with synthetic pointer events over the fixture's small level and judges
 * it by its log lines, the state of the hit object's collider and a count of click events. Tests
 * usually turn an object's world position into pixels with ScreenOf, then press and release in
 * separate frames, since a tap is decided when the touch ends. A hit switches the collider off, so
 * a later tap at the same spot finds nothing until a test enables it again.
 */
#include <cmath>

#include "PlayFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace peekaro::testing {
namespace {

class DetectorTest : public PlayTest {
  protected:
    // The build list has to be set before StartGameplay, because the manager starts loading the
    // stored level at once. The listener comes last because the detector is created by
    // StartGameplay.
    void SetUp() override {
        SetBuildList({{"Normal1", SmallLevelJson()}});
        StartGameplay();
        RunUntilLevelReady();
        detector->onClickEvent.AddListener([this] { ++clicks; });
    }
    bool ColliderOn(const std::string& name) {
        return Find(name)->GetComponent<BoxCollider2D>()->enabled();
    }
    int clicks = 0;
};

TEST_F(DetectorTest, MovementBeyondTheToleranceIsNoTap) {
    struct Case {
        float tolerance, dx, dy;
        bool tap;
    } cases[] = {
        {0.1f, 0, 0, true},     {0.1f, 0.09f, -0.09f, true},
        {0.1f, 0.2f, 0, false}, {0.1f, 0, 0.2f, false},
        {6, 5, -5, true},       {6, 0, 7, false},
    };
    EXPECT_EQ(ObjectsDetectorManager().clickPositionSensitivityOffset, 0.1f) << "default";
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.tolerance << " " << c.dx << "," << c.dy);
        detector->clickPositionSensitivityOffset = c.tolerance;
        const std::string name = "a" + std::to_string(n++ % 4);
        // Six cases share four objects, so the fifth and sixth return to a0 and a1, whose
        // colliders were switched off by the hits in the first two cases.
        Find(name)->GetComponent<BoxCollider2D>()->SetEnabled(true);
        log::Capture logs;
        const Vec2 exact = ScreenOf(name);
        const Vec2 at{std::round(exact.x), std::round(exact.y)};
        Tap(at, at + Vec2(c.dx, c.dy));
        EXPECT_EQ(logs.Contains("hit2D Detected = " + name), c.tap);
        EXPECT_EQ(ColliderOn(name), !c.tap) << "a hit switches the collider off";
        // A rejected movement also ends the touch, so the next press starts afresh.
        EXPECT_FALSE(detector->touchBegan);
    }
}

TEST_F(DetectorTest, TapEffectStartsInTheFrameTheTouchEnds) {
    const Vec2 at = ScreenOf("a2");
    Input::PushPointer({PointerEvent::Kind::Down, 0, at});
    Step();
    EXPECT_TRUE(detector->touchBegan);
    EXPECT_TRUE(ColliderOn("a2"));
    Input::PushPointer({PointerEvent::Kind::Up, 0, at});
    // Capturing starts after the press frame, so the detection line below can only come from the
    // frame of the release.
    log::Capture logs;
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended) << "the frame the touch ends";
    EXPECT_TRUE(logs.Contains("hit2D Detected = a2"));
    EXPECT_FALSE(ColliderOn("a2"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DetectorTest, TappingTwiceQuicklyHitsTheObjectOnce) {
    // The first hit disables the collider, so the second tap at the same pixel passes through to
    // nothing and raises no click event.
    const Vec2 at = ScreenOf("a1");
    log::Capture logs;
    Tap(at);
    Tap(at);
    EXPECT_EQ(logs.Count("hit2D Detected = a1"), 1u);
    EXPECT_TRUE(logs.Contains("hit2D Detected Nothing"));
    EXPECT_EQ(clicks, 1);
}

TEST_F(DetectorTest, WhatEachKindOfHitDoes) {
    struct Case {
        const char* what;
        Vec2 world;
        const char* log;
        int clicks;
        bool wrongClick;
    } cases[] = {
        {"empty space", {-6, -6}, "hit2D Detected Nothing", 0, false},
        {"cover on an ignored layer", {13, -1}, "hit2D Detected = cover1", 0, false},
        {"prop without DetectableObject", {-3, 3}, "hit2D Detected = bush", 1, true},
        {"coin", {3, 3}, "COINS IS THIS", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Moving the camera puts the case's world point under the middle of the screen, so one tap
        // position serves each case.
        camera->transform()->SetPosition({c.world.x, c.world.y, -10});
        clicks = 0;
        log::Capture logs;
        Tap({270, 480});  // the middle of the screen
        EXPECT_TRUE(logs.Contains(c.log));
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(logs.Contains("WrongClick"), c.wrongClick);
    }
    EXPECT_FALSE(ColliderOn("c0")) << "the coin's collider is off after its hit";
    EXPECT_TRUE(ColliderOn("b1")) << "the locked area's object stays behind its cover";
}

TEST_F(DetectorTest, TapThatEndsOverTheInterfaceDoesNothing) {
    ui::EventSystem::Current();
    camera->transform()->SetPosition({0, 0, -10});
    pinch->SetZoom(5);
    SceneObject* canvasObject = gameplay->CreateObject<RectTransform>("Canvas");
    canvasObject->AddComponent<ui::Canvas>();
    canvasObject->AddComponent<ui::CanvasScaler>();
    SceneObject* bar =
        gameplay->CreateObject<RectTransform>("Bottom bar", canvasObject->transform());
    auto* rt = static_cast<RectTransform*>(bar->transform());
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    rt->sizeDelta = {0, 400};  // the bottom 400 reference units: ~200 pixels
    bar->AddComponent<ui::Image>();
    Step();
    const Vec2 object = ScreenOf("a1");  // low on the screen, under the bar
    // Guards the test's premise: if the layout left a1 uncovered, the missing log line would prove
    // nothing about the interface.
    ASSERT_TRUE(Input::IsPointerOverUI(object))
        << object.x << "," << object.y << " hits "
        << ui::EventSystem::Current().RaycastAll(object).size();
    log::Capture logs;
    Tap(object);
    EXPECT_FALSE(logs.Contains("hit2D"));
    EXPECT_TRUE(ColliderOn("a1"));
    // Started on the level, ended over the bar: no tap either (with a tolerance that would
    // otherwise accept the movement).
    detector->clickPositionSensitivityOffset = 400;
    const Vec2 above = ScreenOf("a2");
    ASSERT_FALSE(Input::IsPointerOverUI(above));
    // The press is on free level and only the release is over the bar, so this shows that the end
    // position alone is enough to reject the tap.
    Tap(above, {above.x, 20});
    EXPECT_FALSE(logs.Contains("hit2D"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(DetectorTest, TouchHeldWhileDetectionIsOffEndsWhenItIsBackOn) {
    const Vec2 at = ScreenOf("a0");
    Input::PushPointer({PointerEvent::Kind::Down, 0, at});
    Step();
    detector->useObjectDetection = false;
    Input::PushPointer({PointerEvent::Kind::Up, 0, at});
    // Three frames pass, so the frame in which the touch ended is already gone when detection
    // resumes; the pending touchBegan is what remains to be resolved.
    Step(3);
    EXPECT_TRUE(detector->touchBegan);
    EXPECT_TRUE(ColliderOn("a0"));
    detector->useObjectDetection = true;
    Step();
    EXPECT_FALSE(detector->touchBegan);
    EXPECT_FALSE(ColliderOn("a0")) << "evaluated at the last pointer position";
}

TEST_F(DetectorTest, CollectedObjectStoresItsFlagUnderItsListPosition) {
    DetectableObject* a2 = Object("a2");
    a2->achievementType = AchievementType::Cat;
    a2->Collected();
    EXPECT_TRUE(SaveSystem::GetDetectableItemCollectedState(0, 0, 2));
    // The neighbouring entry must stay unset, which catches a flag stored one position off.
    EXPECT_FALSE(SaveSystem::GetDetectableItemCollectedState(0, 0, 1));
    EXPECT_EQ(Prefs::GetInt("AchievementProgress0", -1), 1);
    EXPECT_FALSE(a2->sceneObject()->activeSelf());
    EXPECT_TRUE(a2->isCollected);
    Object("c0")->Collected();  // the coin is the fifth entry of the list
    EXPECT_TRUE(SaveSystem::GetDetectableItemCollectedState(0, 0, 4));
}

}  // namespace
}  // namespace peekaro::testing
