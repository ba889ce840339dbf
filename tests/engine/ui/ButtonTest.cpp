/*
 * Sends pointer input to two buttons on a canvas and checks clicks, blocked input, pressed
 * feedback and a handler that removes its own button. The constructor lays out the buttons and
 * steps once; tests then tap, drag or push raw pointer events and read click counters, tint and
 * scale. Tests that change the tint outside a step call Draw before reading it.
 */
#include "UiTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace peekaro::ui {
namespace {

using peekaro::testing::UiTest;

class ButtonTest : public UiTest {
  protected:
    ButtonTest() {
        image = Panel("Play", canvasObject, {0, 0}, {300, 200});
        button = image->sceneObject()->AddComponent<Button>();
        other = Panel("Other", canvasObject, {0, 500}, {300, 200})
                    ->sceneObject()
                    ->AddComponent<Button>();
        Step();
    }
    // The position where `button` takes its taps; `other` sits 500 further along y, at (540,
    // 1460), so the two areas don't overlap.
    const Vec2 centre{540, 960};
    Image* image = nullptr;
    Button* button = nullptr;
    Button* other = nullptr;
};

TEST_F(ButtonTest, RuntimeHandlersGoAndSceneBindingsStay) {
    int persistent = 0, runtime = 0;
    button->onClick.AddPersistentListener([&] { ++persistent; });
    button->onClick.AddListener([&] { ++runtime; });
    Tap(centre);
    EXPECT_EQ(persistent, 1);
    EXPECT_EQ(runtime, 1);

    // Drops the runtime listener alone. The persistent one survives and fires again, so its count
    // goes to 2 and one listener remains.
    button->onClick.RemoveAllListeners();
    Tap(centre);
    EXPECT_EQ(persistent, 2);
    EXPECT_EQ(runtime, 1);
    EXPECT_EQ(button->onClick.ListenerCount(), 1u);
}

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameButton) {
    int clicks = 0, otherClicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    other->onClick.AddListener([&] { ++otherClicks; });
    Drag(centre, {540, 1460}, 3);  // released over the other button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    // 120 to the side is still inside the button, whose half width is 150, so moving the pointer
    // does not cancel the click.
    Drag(centre, {540 + 120, 960}, 3);  // wandered but released on it
    EXPECT_EQ(clicks, 1);
    Drag({20, 20}, centre, 3);  // pressed elsewhere
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NotInteractableIgnoresClicksAndLooksDimmed) {
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->interactable = false;
    Tap(centre);
    // Calling Press directly is refused as well, not just the tap.
    button->Press();
    EXPECT_EQ(clicks, 0);
    RenderQueue q({1080, 1920});
    EventSystem::Current().Draw(q);
    EXPECT_EQ(image->tint(), button->disabledColor);

    button->interactable = true;
    auto* group = image->sceneObject()->AddComponent<CanvasGroup>();
    // The button's own flag is on again, so it is the group that blocks this tap.
    group->interactable = false;
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    group->interactable = true;
    Tap(centre);
    EXPECT_EQ(clicks, 1);
    EventSystem::Current().Draw(q);
    EXPECT_EQ(image->tint(), button->normalColor);
}

TEST_F(ButtonTest, HeldButtonShowsPressedFeedback) {
    button->pressedScale = 0.9f;
    // Sent as separate Down and Up events, with a step after each, because a full tap would leave
    // no moment to look at the held state.
    Input::PushPointer({PointerEvent::Kind::Down, 0, centre});
    Step();
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(image->tint(), button->pressedColor);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 0.9f);
    Input::PushPointer({PointerEvent::Kind::Up, 0, centre});
    Step();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(image->tint(), button->normalColor);
    EXPECT_FLOAT_EQ(button->transform()->localScale().x, 1.0f);
}

TEST_F(ButtonTest, HandlerThatHidesTheButtonIsSafe) {
    int clicks = 0;
    button->onClick.AddListener([&] {
        ++clicks;
        button->sceneObject()->SetActive(false);
        // The button goes away while its own onClick is still being raised. After the Step
        // `button` must not be used, so the checks rely on the local counter, and the second tap
        // has to find nothing to click.
        Destroy(button->sceneObject());
    });
    Tap(centre);
    Step();
    EXPECT_EQ(clicks, 1);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace peekaro::ui
