/*
 * Drives a horizontal scroll view with pointer and wheel input and checks where its content ends
 * up. The fixture builds the strip for each test and runs one frame, so the content has its full
 * width before a test reads it. Tests drag with DragBy, tap, turn the wheel or set the position
 * directly, then read the content's anchored x, the normalized position or the list of clicked
 * entries. A pushed event is followed by at least one frame before its effect is checked.
 */
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"

namespace peekaro::ui {
namespace {

using peekaro::testing::UiTest;

// A 600-unit wide strip in the middle of the screen (x 240..840) whose content holds ten
// 200-unit entries in a row: 2000 units, 1400 of them hidden.
class ScrollStrip : public UiTest {
  protected:
    ScrollStrip() {
        strip = Panel("Strip", canvasObject, {0, 0}, {600, 200})->sceneObject();
        scroll = strip->AddComponent<ScrollRect>();
        // Anchors and pivot sit at the strip's left middle, so the anchored x is 0 at the start
        // and falls as the content scrolls left, down to -1400 at the end.
        content = Element("Content", strip, {0, 0}, {0, 200}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
        auto* row = content->AddComponent<HorizontalLayoutGroup>();
        row->childForceExpandWidth = false;
        // The content is created with width 0; the fitter gives it the row's preferred width, 10 *
        // 200 = 2000.
        content->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
        for (int i = 0; i < 10; ++i) {
            auto* b =
                Panel("Entry", content, {0, 0}, {200, 200})->sceneObject()->AddComponent<Button>();
            // `i` is captured by value, so each button records its own index.
            b->onClick.AddListener([this, i] { clicked.push_back(i); });
        }
        scroll->content = Rt(content);
        // Without inertia the position after a release comes from the drag alone. The inertia test
        // switches it back on.
        scroll->inertia = false;
        // Layout needs a frame to run; before it the content has no width to scroll.
        Step();
    }
    float Position() { return scroll->horizontalNormalizedPosition(); }
    // Passes the drag threshold first, so the whole of `dx` scrolls.
    void DragBy(float dx, int steps, bool release = true) {
        // x = 540 is the middle of the strip, so the press lands on an entry and not on empty
        // space.
        Vec2 from{540, 960};
        Input::PushPointer({PointerEvent::Kind::Down, 0, from});
        Step();
        // Later moves are measured from here, so these 10 units are not part of `dx`. DragBy(-700,
        // 7) presses at 540, moves to 530 and then goes in steps of 100 to -170.
        Vec2 started = from + Vec2{dx < 0 ? -10.0f : 10.0f, 0};
        Input::PushPointer({PointerEvent::Kind::Move, 0, started});
        Step();
        for (int i = 1; i <= steps; ++i) {
            Input::PushPointer({PointerEvent::Kind::Move, 0, started + Vec2{dx * i / steps, 0}});
            Step();
        }
        // With `release` false the finger stays down, so a test can look at the held state. It
        // must then push the Up event itself.
        if (release) {
            Input::PushPointer({PointerEvent::Kind::Up, 0, started + Vec2{dx, 0}});
            Step();
        }
    }

    SceneObject* strip = nullptr;
    SceneObject* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<int> clicked;
};

TEST_F(ScrollStrip, DraggingScrollsByTheDragAndKeepsItWithoutInertia) {
    EXPECT_NEAR(Rt(content)->sizeDelta.x, 2000, 1e-3);
    EXPECT_FLOAT_EQ(Position(), 0);
    DragBy(-700, 7);
    // 700 of the 1400 hidden units is half the way.
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
    EXPECT_NEAR(Rt(content)->anchoredPosition().x, -700, 1e-3);
    Step(30);
    EXPECT_NEAR(Position(), 0.5f, 1e-4);
    // Dragging back by 350 leaves the content at -350, and 350 / 1400 = 0.25.
    DragBy(350, 5);
    EXPECT_NEAR(Position(), 0.25f, 1e-4);
}

TEST_F(ScrollStrip, SettingThePositionMovesTheContent) {
    // The expected x is -1400 times the position clamped to 0..1: 0.25 gives -350, while 1.5
    // counts as 1 and gives -1400.
    struct Case {
        float set, anchoredX;
    } cases[] = {{0.25f, -350}, {1.0f, -1400}, {0.0f, 0}, {1.5f, -1400}, {-1.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        scroll->SetHorizontalNormalizedPosition(c.set);
        EXPECT_NEAR(Rt(content)->anchoredPosition().x, c.anchoredX, 1e-3);
        EXPECT_NEAR(Position(), math::Clamp01(c.set), 1e-4);
        // Later frames run layout and scrolling again and must not move the content away from the
        // set position.
        Step(5);
        EXPECT_NEAR(Position(), math::Clamp01(c.set), 1e-4) << "stays after frames";
    }
}

TEST_F(ScrollStrip, DraggingPastTheEndStretchesAndSpringsBack) {
    // The content is already at its start, so a drag to the right pulls it past the edge. The
    // finger is kept down to measure the stretch.
    DragBy(400, 4, false);
    float stretched = Rt(content)->anchoredPosition().x;
    EXPECT_GT(stretched, 0);
    EXPECT_LT(stretched, 400);  // the rubber band gives less than the finger moved
    EXPECT_LT(Position(), 0);
    // 540 + 10 + 400 = 950, the point the finger had reached. The second of frames that follows is
    // time for the spring.
    Input::PushPointer({PointerEvent::Kind::Up, 0, {950, 960}});
    Step(60);
    EXPECT_NEAR(Rt(content)->anchoredPosition().x, 0, 0.5f);
    EXPECT_NEAR(Position(), 0, 1e-3);
}

TEST_F(ScrollStrip, InertiaCarriesOnAfterReleaseAndStops) {
    scroll->inertia = true;
    DragBy(-400, 4);
    float released = Position();
    Step(10);
    float gliding = Position();
    EXPECT_GT(gliding, released);
    Step(600);
    // The comparison is exact, so the velocity has to become zero and not just decay towards it.
    EXPECT_EQ(scroll->velocity, (Vec2{0, 0}));
    EXPECT_LE(Position(), 1.0f + 1e-3);
    EXPECT_GE(Position(), gliding);
}

TEST_F(ScrollStrip, TapOnAnEntryClicksItAndADragDoesNot) {
    // x = 540 is the middle of entry 1, which spans 440..640.
    Tap({240 + 200 + 100, 960});  // entry 1
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // This drag also presses on entry 1, so the scroll has to cancel the click that the press
    // began.
    DragBy(-300, 3);
    EXPECT_EQ(clicked, (std::vector<int>{1}));
    // After scrolling 300 units, entry 3 lies under x = 240 + 3*200 - 300 + 50.
    Tap({240 + 600 - 300 + 50, 960});
    EXPECT_EQ(clicked, (std::vector<int>{1, 3}));
}

TEST_F(ScrollStrip, EntriesOutsideTheViewportAreClippedFromThePointer) {
    // Entry 3 spans x 840..1040 but the viewport ends at 840.
    Vec2 p{900, 960};
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(p));
    Tap(p);
    EXPECT_TRUE(clicked.empty());
    // The same point hits once clipping is off, which shows that clipping alone kept the entry
    // from the pointer.
    scroll->clipViewport = false;
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(p));
}

TEST_F(ScrollStrip, WheelOverTheStripScrollsItInsteadOfZooming) {
    // Clamped movement has no rubber band, so a large wheel turn stops exactly at the edge.
    scroll->movementType = MovementType::Clamped;
    Input::PushWheel(-2, {540, 960});
    Step();
    EXPECT_NEAR(Rt(content)->anchoredPosition().x, -2 * scroll->scrollSensitivity, 1e-3);
    // The synthetic pinch began over the interface, so a camera zoom would leave it alone.
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_TRUE(Input::GetTouch(0).beganOverUI);
    Input::PushWheel(100, {540, 960});
    Step();
    EXPECT_NEAR(Position(), 0, 1e-4);  // clamped at the start
    // The strip covers y 860..1060. If this turn were handled, its negative delta would move the
    // content off the start.
    Input::PushWheel(-3, {20, 20});    // not over the strip
    Step();
    EXPECT_NEAR(Position(), 0, 1e-4);
}

TEST_F(ScrollStrip, ValueChangedReportsTheNewPosition) {
    std::vector<float> seen;
    scroll->onValueChanged.AddListener([&](Vec2 v) { seen.push_back(v.x); });
    DragBy(-140, 2);
    ASSERT_FALSE(seen.empty());
    // 140 / 1400 = 0.1. Only the last report is compared, since a drag may report on several
    // frames.
    EXPECT_NEAR(seen.back(), 0.1f, 1e-4);
}

}  // namespace
}  // namespace peekaro::ui
