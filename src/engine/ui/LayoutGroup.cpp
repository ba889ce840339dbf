/*
 * Measures and places the children of row, column and grid groups. Children picks who takes part,
 * Arrange works out sizes and positions from the group's top left corner, and Place writes them to
 * each RectTransform. Rows and columns share one path that works in a main and a cross axis and
 * turns back to width and height at the end. GetPreferredSize adds up spacing and padding
 * separately without moving anything, so a change to those rules has to be made in both places.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

namespace {

float Axis(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// The child's own size when the group does not control it. Its anchors end up on one point
// once arranged, so the size delta is its size; before that, the anchors may stretch.
Vec2 OwnSize(RectTransform* child, Vec2 groupSize) {
    Rect r = child->RectInParent(groupSize);
    return {r.width, r.height};
}

}  // namespace

void LayoutGroup::OnEnable() {
    UiParts::Add(this);
}
void LayoutGroup::OnDisable() {
    UiParts::Remove(this);
}

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    for (Transform* t : transform()->children()) {
        // Only the child's own active flag counts, so a group under an inactive parent still sees
        // its children.
        if (!t->IsRectTransform() || !t->sceneObject()->activeSelf()) continue;
        auto* rt = static_cast<RectTransform*>(t);
        const UiParts* parts = UiParts::Of(rt->sceneObject());
        if (parts && parts->element && parts->element->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform* c, float left, float top, Vec2 size) {
    // Both anchors sit on the parent's top left corner, and y is negated because it grows upwards.
    // A 100 by 40 child with a centred pivot at left 10, top 20 gets the position (60, -40).
    c->anchorMin = {0, 1};
    c->anchorMax = {0, 1};
    c->sizeDelta = size;
    c->SetAnchoredPosition({left + size.x * c->pivot.x, -(top + size.y * (1 - c->pivot.y))});
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::Ordered() const {
    auto out = Children();
    if (reverseArrangement) std::reverse(out.begin(), out.end());
    return out;
}

Vec2 HorizontalOrVerticalLayoutGroup::GetPreferredSize() const {
    const int main = horizontal_ ? 0 : 1;
    const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
    float sumMain = 0, maxCross = 0;
    auto children = Ordered();
    for (RectTransform* c : children) {
        Vec2 pref = LayoutUtility::GetPreferredSize(c);
        // No group size is known here, so an uncontrolled child is measured by sizeDelta, which
        // equals its size once Place has joined its anchors.
        Vec2 own = c->sizeDelta;
        float m = controlMain ? Axis(pref, main) : Axis(own, main);
        float x = controlCross ? Axis(pref, 1 - main) : Axis(own, 1 - main);
        sumMain += m;
        maxCross = std::max(maxCross, x);
    }
    // The check matters for an empty group: size() is unsigned, and 0 - 1 would wrap to a huge gap
    // count.
    if (children.size() > 1) sumMain += spacing * static_cast<float>(children.size() - 1);
    float padMain = horizontal_ ? padding.left + padding.right : padding.top + padding.bottom;
    float padCross = horizontal_ ? padding.top + padding.bottom : padding.left + padding.right;
    return horizontal_ ? Vec2{sumMain + padMain, maxCross + padCross}
                       : Vec2{maxCross + padCross, sumMain + padMain};
}

void HorizontalOrVerticalLayoutGroup::Arrange(Vec2 size) {
    auto children = Ordered();
    if (children.empty()) return;
    const int main = horizontal_ ? 0 : 1;
    const bool controlMain = horizontal_ ? childControlWidth : childControlHeight;
    const bool controlCross = horizontal_ ? childControlHeight : childControlWidth;
    const bool expandMain = horizontal_ ? childForceExpandWidth : childForceExpandHeight;
    const bool expandCross = horizontal_ ? childForceExpandHeight : childForceExpandWidth;
    Vec2 shares = AnchorShares(childAlignment);  // x from the left, y from the top
    const float alignMain = horizontal_ ? shares.x : shares.y;
    const float alignCross = horizontal_ ? shares.y : shares.x;

    const float padStart = horizontal_ ? padding.left : padding.top;
    const float padEnd = horizontal_ ? padding.right : padding.bottom;
    const float padCrossStart = horizontal_ ? padding.top : padding.left;
    const float padCrossEnd = horizontal_ ? padding.bottom : padding.right;
    const float innerMain = Axis(size, main) - padStart - padEnd;
    const float innerCross = Axis(size, 1 - main) - padCrossStart - padCrossEnd;

    const size_t n = children.size();
    std::vector<float> mainSizes(n), crossSizes(n);
    for (size_t i = 0; i < n; ++i) {
        Vec2 own = OwnSize(children[i], size);
        Vec2 pref =
            (controlMain || controlCross) ? LayoutUtility::GetPreferredSize(children[i]) : Vec2{};
        mainSizes[i] = controlMain ? Axis(pref, main) : Axis(own, main);
        // Cross expansion acts only on sizes the group controls, and padding larger than the group
        // gives zero instead of a negative size.
        if (controlCross)
            crossSizes[i] = expandCross ? std::max(0.0f, innerCross) : Axis(pref, 1 - main);
        else
            crossSizes[i] = Axis(own, 1 - main);
    }
    float total = spacing * static_cast<float>(n - 1);
    for (float m : mainSizes) total += m;

    float offset = 0, slotExtra = 0;
    // With 300 units inside and two children of 50 spaced by 20, the total is 120 and each child's
    // extra is 90. Controlled children grow to 140; others keep 50 within a slot of 140.
    if (expandMain && total < innerMain) {
        float extra = (innerMain - total) / static_cast<float>(n);
        if (controlMain)
            for (float& m : mainSizes) m += extra;
        else
            slotExtra = extra;  // sizes stay; the children spread over equal shares
    } else {
        // Negative when the children do not fit: a total of 340 in 300 with a share of 0.5 starts
        // at -20 and overflows equally at both ends.
        offset = (innerMain - total) * alignMain;
    }

    float pen = padStart + offset;
    for (size_t i = 0; i < n; ++i) {
        RectTransform* c = children[i];
        float m = mainSizes[i], x = crossSizes[i];
        // A child that kept its size is aligned within its own slot; an extra of 90 at share 0.5
        // moves it by 45.
        float mainPos = pen + slotExtra * alignMain;
        float crossPos = padCrossStart + (innerCross - x) * alignCross;
        pen += m + slotExtra + spacing;

        float left = horizontal_ ? mainPos : crossPos;
        float top = horizontal_ ? crossPos : mainPos;
        float w = horizontal_ ? m : x;
        float h = horizontal_ ? x : m;
        Place(c, left, top, {w, h});
    }
}

int GridLayoutGroup::ColumnsFor(int count, float width) const {
    const int n = std::max(1, count);
    switch (constraint) {
        case GridConstraint::FixedColumnCount:
            return std::max(1, constraintCount);
        case GridConstraint::FixedRowCount: {
            int rows = std::max(1, constraintCount);
            // Rounds up so that the rows suffice: 7 children in 3 rows need 3 columns.
            return (n + rows - 1) / rows;
        }
        case GridConstraint::Flexible:
            break;
    }
    float inner = width - padding.left - padding.right;
    float step = cellSize.x + spacing.x;
    // n columns have only n - 1 gaps, so one gap is added before dividing: 320 units with cells of
    // 100 and gaps of 10 give 330 / 110 = 3. The small addition keeps rounding errors from losing
    // a column that fits exactly, and a step of zero or less puts everything in one row.
    int fit = step > 0 ? static_cast<int>(std::floor((inner + spacing.x + 0.001f) / step)) : n;
    return std::clamp(fit, 1, n);
}

Vec2 GridLayoutGroup::GetPreferredSize() const {
    const int n = static_cast<int>(Children().size());
    float width = 0;
    if (transform()->IsRectTransform())
        width = static_cast<RectTransform*>(transform())->sizeDelta.x;
    // A flexible grid asks for a nearly square block whatever its current width: 5 children give 3
    // columns and 2 rows. Arrange then picks columns from the real width.
    int cols = constraint == GridConstraint::Flexible
                   ? std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))))
                   : ColumnsFor(n, width);
    int rows = n == 0 ? 0 : (n + cols - 1) / cols;
    int usedCols = std::min(cols, std::max(n, 1));
    // Zero cells have no extent, so an empty grid asks for its padding alone.
    auto extent = [](int cells, float cell, float gap) {
        return cells <= 0 ? 0.0f : cells * cell + (cells - 1) * gap;
    };
    return {padding.left + padding.right + extent(n ? usedCols : 0, cellSize.x, spacing.x),
            padding.top + padding.bottom + extent(rows, cellSize.y, spacing.y)};
}

void GridLayoutGroup::Arrange(Vec2 size) {
    auto children = Children();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    const int cols = ColumnsFor(n, size.x);
    const int rows = (n + cols - 1) / cols;
    // Two children in a grid of four fixed columns form a block two cells wide, so alignment
    // applies to the cells in use.
    const int usedCols = std::min(cols, n);
    float blockW = usedCols * cellSize.x + (usedCols - 1) * spacing.x;
    float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
    Vec2 shares = AnchorShares(childAlignment);
    float offsetX = (size.x - padding.left - padding.right - blockW) * shares.x;
    float offsetY = (size.y - padding.top - padding.bottom - blockH) * shares.y;
    for (int i = 0; i < n; ++i) {
        // Cells fill row by row under every constraint; with 3 columns, child 5 lands in column 2
        // of row 1, counting from zero.
        int col = i % cols, row = i / cols;
        Place(children[static_cast<size_t>(i)],
              padding.left + offsetX + col * (cellSize.x + spacing.x),
              padding.top + offsetY + row * (cellSize.y + spacing.y), cellSize);
    }
}

}  // namespace peekaro::ui
