/*
 * Checks which elements lie under a point, in what order, and what that means for taps and
 * touches. Each test starts from a button covered by a larger panel, then alters the panel, the
 * button or the canvases. RaycastAll lists the hits from the topmost down, and a tap goes to the
 * topmost one, so a panel without any click handler still keeps the button beneath it from being
 * pressed.
 */
#include "UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace peekaro::ui {
namespace {

using peekaro::testing::UiTest;

// A button in the middle of the screen with a panel over it: the panel is a later sibling,
// so it is drawn on top of the button.
class StackedPanels : public UiTest {
  protected:
    StackedPanels() {
        buttonImage = Panel("Button", canvasObject, {0, 0}, {300, 200});
        button = buttonImage->sceneObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
        panel = Panel("Panel", canvasObject, {0, 0}, {800, 800});
        Step();
    }
    const Vec2 centre{540, 960};
    Image* buttonImage = nullptr;
    Button* button = nullptr;
    Image* panel = nullptr;
    int clicks = 0;
};

TEST_F(StackedPanels, PanelOverTheButtonTakesThePointer) {
    auto hits = EventSystem::Current().RaycastAll(centre);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject, panel->sceneObject());
    EXPECT_EQ(hits[1].gameObject, button->sceneObject());
    Tap(centre);
    EXPECT_EQ(clicks, 0);
    // Outside the button but on the panel: still over the interface.
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI({540 + 350, 960}));
    // The panel spans x 140..940 and y 560..1360, so (20, 20) misses it. The point above, at x
    // 890, is on the panel but beyond the button's 390..690.
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI({20, 20}));
}

TEST_F(StackedPanels, WhatLetsThePointerThrough) {
    // Each case lets the pointer through in one way and then puts the panel back. All cases share
    // that panel, so an incomplete undo would let the next case succeed for the wrong reason.
    struct Case {
        const char* what;
        std::function<void()> apply, undo;
    } cases[] = {
        {"raycastTarget false", [&] { panel->raycastTarget = false; },
         [&] { panel->raycastTarget = true; }},
        {"inactive panel", [&] { panel->sceneObject()->SetActive(false); },
         [&] { panel->sceneObject()->SetActive(true); }},
        {"disabled image", [&] { panel->SetEnabled(false); }, [&] { panel->SetEnabled(true); }},
        {"group not blocking",
         [&] {
             auto* g = panel->sceneObject()->AddComponent<CanvasGroup>();
             g->blocksRaycasts = false;
         },
         [&] { Destroy(panel->sceneObject()->GetComponent<CanvasGroup>()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        c.apply();
        Step();
        auto hits = EventSystem::Current().RaycastAll(centre);
        // The panel must drop out of the list altogether, not just fall behind the button.
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].gameObject, button->sceneObject());
        Tap(centre);
        EXPECT_EQ(clicks, 1);
        c.undo();
        Step();
        Tap(centre);
        EXPECT_EQ(clicks, 1) << "blocked again once undone";
    }
}

TEST_F(StackedPanels, InactiveButtonIsNeverHit) {
    // With the panel gone as well, the button is the only thing left that could be hit.
    panel->sceneObject()->SetActive(false);
    button->sceneObject()->SetActive(false);
    Step();
    EXPECT_TRUE(EventSystem::Current().RaycastAll(centre).empty());
    EXPECT_FALSE(Input::IsPointerOverUI(centre));
}

TEST_F(StackedPanels, HigherSortingOrderCanvasLiesOnTop) {
    SceneObject* top = scene->CreateObject<RectTransform>("Popup canvas");
    top->AddComponent<Canvas>()->sortingOrder = 5;
    top->AddComponent<CanvasScaler>();
    Image* popup = Panel("Popup", top, {0, 0}, {100, 100});
    // At 10 this canvas outranks the popup's 5, although the popup's was created later. Once it is
    // set to 0 the popup comes first, and the next raycast must see that without a frame in
    // between.
    canvas->sortingOrder = 10;
    Step();
    auto hits = EventSystem::Current().RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, panel->sceneObject());
    EXPECT_EQ(hits[2].gameObject, popup->sceneObject());
    canvas->sortingOrder = 0;
    EXPECT_EQ(EventSystem::Current().RaycastAll(centre)[0].gameObject, popup->sceneObject());
}

TEST_F(StackedPanels, ChildrenDrawAndHitAboveTheirParent) {
    Image* badge = Panel("Badge", panel->sceneObject(), {0, 0}, {50, 50});
    Step();
    auto hits = EventSystem::Current().RaycastAll(centre);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].gameObject, badge->sceneObject());
    EXPECT_EQ(hits[1].gameObject, panel->sceneObject());
}

TEST_F(StackedPanels, TouchesOverTheInterfaceAreMarkedForTheLevel) {
    // Both fingers go down before one frame runs, so they are reported together; only finger 0
    // starts on the panel.
    Input::PushPointer({PointerEvent::Kind::Down, 0, centre});
    Input::PushPointer({PointerEvent::Kind::Down, 1, {20, 20}});
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.beganOverUI, t.fingerId == 0);
}

}  // namespace
}  // namespace peekaro::ui
