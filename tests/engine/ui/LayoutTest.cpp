/*
 * Checks where rectangles end up: the canvas scale first, then anchors, pivots and nesting, then
 * rows, size fitting and grids. Rectangles start at their bottom-left corner and y grows upwards.
 * Screen rectangles are compared in pixels after canvas scaling, while the layout tests measure
 * cells relative to their parent. Changed layout fields show only after a rebuild, which the
 * arranging tests force through LayoutRebuilder and the fitter test leaves to Step().
 */
#include "UiTestSupport.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {
namespace {

using peekaro::testing::UiTest;

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

TEST(CanvasScaler, ScaleForScreenSizes) {
    // match blends the width ratio (at 0) and the height ratio (at 1) as powers, not as an
    // average: 1440 x 1920 at 0.5 gives sqrt(1.3333 x 1) = 1.1547, where an average would give
    // 1.1667. A screen with no width yields scale 1 instead of 0.
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    } cases[] = {
        {{1080, 1920}, 0, 1.0f},      {{540, 960}, 0, 0.5f},    {{540, 960}, 1, 0.5f},
        {{1080, 2400}, 0, 1.0f},      {{1080, 2400}, 1, 1.25f}, {{1440, 1920}, 0.5f, 1.1547005f},
        {{720, 1280}, 1, 0.6666667f}, {{2160, 1920}, 1, 1.0f},  {{2160, 1920}, 0.5f, 1.4142135f},
        {{0, 1920}, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y << " m=" << c.match);
        EXPECT_NEAR(CanvasScaler::ComputeScale(c.screen, {1080, 1920}, c.match), c.scale, 1e-5);
    }
}

TEST_F(UiTest, CanvasCoversTheScreenInReferenceUnits) {
    Input::SetScreenSize({540, 1200});
    scaler->matchWidthOrHeight = 0;
    // At match 0 only the width counts: 540 / 1080 = 0.5. The canvas size is the screen divided by
    // the scale, so 1200 / 0.5 = 2400 high. No frame runs between setting the scaler and reading
    // the canvas, so both values must follow at once.
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->size(), (Vec2{1080, 2400}));
    // In this mode the given factor is the scale and the reference size plays no part: 540 / 2 =
    // 270.
    scaler->uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler->scaleFactor = 2;
    EXPECT_EQ(canvas->size(), (Vec2{270, 600}));
}

TEST_F(UiTest, AnchorsAndPivotsPlaceRectanglesOnScreen) {
    // With both anchors at one point, size is the element's own size; with anchors apart it is
    // added to the span between them, so the stretched case is 1080 - 100 = 980 units wide, or 490
    // pixels. position leads from the anchor to the pivot: in the top-right case the pivot lies at
    // (1070, 1910), the rectangle starts at (870, 1810), and half of that is (435, 905).
    struct Case {
        const char* what;
        Vec2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;  // at 540 x 960: half the reference units
    } cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {220, 455, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 100}, {5, 10, 100, 50}},
        {"top-right, pivot top-right",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -10},
         {200, 100},
         {435, 905, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -200},
         {25, 50, 490, 860}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 300}, {0, 0, 540, 150}},
        {"pivot offsets a point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {100, 0},
         {200, 100},
         {320, 430, 100, 50}},
    };
    Input::SetScreenSize({540, 960});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Elements of earlier cases stay under the canvas; it does not arrange its children, so
        // they do not shift this one.
        SceneObject* o =
            Element(c.what, canvasObject, c.position, c.size, c.anchorMin, c.anchorMax, c.pivot);
        ExpectRect(RectTransformUtility::GetScreenRect(Rt(o)), c.screen);
    }
}

TEST_F(UiTest, NestedElementsFollowTheirParentsScale) {
    SceneObject* parent = Element("Parent", canvasObject, {0, 0}, {400, 400});
    // The anchor is the middle of the parent's right edge, x 740. Adding 100 puts the child's
    // pivot at 840 and its left edge at 790.
    SceneObject* child = Element("Child", parent, {100, 0}, {100, 100}, {1, 0.5f}, {1, 0.5f});
    ExpectRect(RectTransformUtility::GetScreenRect(Rt(child)), {790, 910, 100, 100});
    Rt(parent)->SetLocalScale({0.5f, 0.5f, 1});
    // The child's offset and size halve about the parent's pivot at (540, 960).
    ExpectRect(RectTransformUtility::GetScreenRect(Rt(child)), {665, 935, 50, 50});
    auto pivot = RectTransformUtility::GetPivotScreenPoint(Rt(child));
    ASSERT_TRUE(pivot);
    EXPECT_NEAR(pivot->x, 690, 1e-3);
    // Aiming the child at the screen centre: the anchored position that puts its pivot there.
    auto anchored = RectTransformUtility::ScreenPointToAnchoredPosition(Rt(child), {540, 960});
    // The scaled parent's right edge is at 640. From there to 540 is -100 pixels, which makes -200
    // units under the parent's scale of 0.5.
    ASSERT_TRUE(anchored);
    EXPECT_NEAR(anchored->x, -200, 1e-3);
    EXPECT_NEAR(anchored->y, 0, 1e-3);
    Rt(child)->SetAnchoredPosition(*anchored);
    EXPECT_NEAR(RectTransformUtility::GetPivotScreenPoint(Rt(child))->x, 540, 1e-3);
}

TEST_F(UiTest, ElementsOutsideACanvasHaveNoScreenRect) {
    SceneObject* loose = scene->CreateObject<RectTransform>("Loose");
    // Resolve answers with no value here, while GetScreenRect returns an all-zero rectangle, so
    // its caller gets no separate sign of failure.
    EXPECT_FALSE(UiTree::Resolve(loose->transform()).has_value());
    EXPECT_EQ(RectTransformUtility::GetScreenRect(Rt(loose)), (Rect{}));
}

// A 1000 x 200 row of three cells, 50 high. The middle one is twice as wide as the others, so
// mixed-up sizes or order show in the positions.
class RowTest : public UiTest {
  protected:
    RowTest() {
        row = Element("Row", canvasObject, {0, 0}, {1000, 200});
        group = row->AddComponent<HorizontalLayoutGroup>();
        for (float w : {100.0f, 200.0f, 100.0f})
            cells.push_back(Element("Cell", row, {0, 0}, {w, 50}));
    }
    Rect LocalRect(SceneObject* cell) {
        // sizeDelta equals the row's full size only because the row's anchors lie at one point;
        // for a stretched row it would be just the difference from the anchor span.
        return Rt(cell)->RectInParent(Rt(row)->sizeDelta);  // from the row's bottom-left
    }
    SceneObject* row = nullptr;
    HorizontalLayoutGroup* group = nullptr;
    std::vector<SceneObject*> cells;
};

TEST_F(RowTest, ArrangesChildrenByAlignmentPaddingAndSpacing) {
    // y follows from the row's height of 200: a top-aligned cell has its bottom at 200 - 10 - 50 =
    // 140, a centred one at (200 - 50) / 2 = 75.
    struct Case {
        const char* what;
        TextAnchor alignment;
        bool expandWidth;
        float x0, x1, x2, y;  // left edges, bottom of the cells
    } cases[] = {
        {"upper left", TextAnchor::UpperLeft, false, 10, 120, 330, 140},
        {"middle centre", TextAnchor::MiddleCenter, false, 290, 400, 610, 75},
        {"lower right", TextAnchor::LowerRight, false, 570, 680, 890, 10},
        // 1000 - 20 padding - 20 spacing - 400 = 560 spare: 186.67 more room for each cell
        // (the three above: 280 on each side when centred, all 560 on the left when right)
        {"spread out", TextAnchor::UpperLeft, true, 10, 306.67f, 703.33f, 140},
    };
    group->padding = {10, 10, 10, 10};
    group->spacing = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->childAlignment = c.alignment;
        group->childForceExpandWidth = c.expandWidth;
        group->childForceExpandHeight = false;
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(row));
        float xs[3] = {c.x0, c.x1, c.x2};
        for (int i = 0; i < 3; ++i) {
            Rect r = LocalRect(cells[i]);
            EXPECT_NEAR(r.x, xs[i], 1e-2) << "cell " << i;
            EXPECT_NEAR(r.y, c.y, 1e-2) << "cell " << i;
            // Expanding widens the slot and not the cell, so the widths hold in the last case too;
            // there the second cell starts at 10 + 100 + 186.67 + 10 = 306.67.
            EXPECT_NEAR(r.width, i == 1 ? 200 : 100, 1e-3);
        }
    }
}

TEST_F(RowTest, ControlledChildSizesComeFromLayoutElements) {
    // Once the group controls sizes, the sizes the cells were created with no longer count: the
    // first cell turns from 100 to 300 wide through its LayoutElement, and the second starts at
    // 300 + 5 = 305. The third opts out with ignoreLayout.
    group->childControlWidth = true;
    group->childControlHeight = true;
    group->childForceExpandWidth = false;
    group->childForceExpandHeight = true;
    group->spacing = 5;
    cells[0]->AddComponent<LayoutElement>()->preferredWidth = 300;
    cells[2]->AddComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(row));
    Rect a = LocalRect(cells[0]), b = LocalRect(cells[1]);
    EXPECT_NEAR(a.width, 300, 1e-3);
    EXPECT_NEAR(a.height, 200, 1e-3);  // fills the row's height
    EXPECT_NEAR(b.x, 305, 1e-3);
    EXPECT_NEAR(b.width, 0, 1e-3);                      // nothing says how wide it wants to be
    EXPECT_NEAR(LocalRect(cells[2]).width, 100, 1e-3);  // left as it was
}

TEST_F(RowTest, FitterGrowsTheRowWithItsEntriesEachFrame) {
    auto* fitter = row->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = FitMode::PreferredSize;
    group->spacing = 10;
    group->padding = {20, 20, 0, 0};
    // No rebuild is asked for here; running a frame must be enough to resize the row.
    Step();
    EXPECT_NEAR(Rt(row)->sizeDelta.x, 20 + 400 + 20 + 20, 1e-3);
    cells.push_back(Element("Cell", row, {0, 0}, {150, 50}));
    // The active cells are now 200 + 100 + 150 = 450 wide with two gaps as before: an inactive
    // cell gives up both its width and its gap.
    cells[0]->SetActive(false);
    Step();
    EXPECT_NEAR(Rt(row)->sizeDelta.x, 20 + 450 + 20 + 20, 1e-3);
}

TEST_F(UiTest, GridFillsRowsFromTheTopLeft) {
    SceneObject* grid = Element("Grid", canvasObject, {0, 0}, {700, 800});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {200, 100};
    g->spacing = {20, 10};
    g->padding = {10, 10, 10, 10};
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(Element("Level", grid, {0, 0}, {50, 50}));
    // Two fixed rows for seven cells need 7 / 2 rounded up, 4 columns, and cells still fill along
    // the rows. A fixed count holds even where the cells do not fit: the fourth column ends at 10
    // + 3 x 220 + 200 = 870, past the grid's 700.
    struct Case {
        GridConstraint constraint;
        int count;
        int columns;
    } cases[] = {
        {GridConstraint::Flexible, 0, 3},  // (700 - 20 + 20) / 220 = 3.18
        {GridConstraint::FixedColumnCount, 2, 2},
        {GridConstraint::FixedRowCount, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        LayoutRebuilder::ForceRebuildLayoutImmediate(Rt(grid));
        for (int i = 0; i < 7; ++i) {
            // Cells step by 200 + 20 = 220 across and 100 + 10 = 110 down. With three columns,
            // cell 4 is in column 1 of row 1: x = 230 and top edge 680.
            Rect r = Rt(cells[i])->RectInParent({700, 800});
            EXPECT_NEAR(r.x, 10 + (i % c.columns) * 220, 1e-3) << i;
            EXPECT_NEAR(r.yMax(), 800 - 10 - (i / c.columns) * 110, 1e-3) << i;
            // The grid sets the size itself, replacing the 50 x 50 the cells were created with.
            EXPECT_EQ(Rt(cells[i])->sizeDelta, (Vec2{200, 100}));
        }
    }
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 3;
    Vec2 pref = g->GetPreferredSize();
    EXPECT_NEAR(pref.x, 20 + 3 * 200 + 2 * 20, 1e-3);
    EXPECT_NEAR(pref.y, 20 + 3 * 100 + 2 * 10, 1e-3);  // 7 cells: three rows
}

}  // namespace
}  // namespace peekaro::ui
