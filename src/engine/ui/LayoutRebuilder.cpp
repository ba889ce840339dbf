/*
 * Walks an element tree from the top down: each element's size is worked out from its parent's, a
 * fitter on it may change that size, and its layout group places the children before the walk goes
 * on to them. RebuildAll starts such a walk at the enabled canvases the EventSystem lists,
 * ForceRebuildLayoutImmediate at one given element. The LayoutUtility functions supply the sizes a
 * fitter asks for.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiParts.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

namespace {

LayoutGroup* GroupOf(const UiParts* parts) {
    // Only the first group listed for an element counts.
    return parts && !parts->layouts.empty() ? parts->layouts.front() : nullptr;
}

void ApplyFitter(RectTransform* rt, const ContentSizeFitter* fitter, Vec2 parentSize) {
    if (fitter->horizontalFit == FitMode::Unconstrained &&
        fitter->verticalFit == FitMode::Unconstrained)
        return;
    // Both sizes are measured before either axis is written, so fitting the width does not affect
    // the height set in the same call.
    Vec2 pref = LayoutUtility::GetPreferredSize(rt);
    Vec2 min = LayoutUtility::GetMinSize(rt);
    auto fit = [&](FitMode mode, int axis) {
        if (mode == FitMode::Unconstrained) return;
        float target = axis == 0 ? (mode == FitMode::PreferredSize ? pref.x : min.x)
                                 : (mode == FitMode::PreferredSize ? pref.y : min.y);
        // sizeDelta is what the element adds to the span between its anchors, so that span is
        // taken off. With anchors 0 and 1, a parent 300 wide and a target of 200, sizeDelta.x
        // becomes -100.
        float stretch = axis == 0 ? (rt->anchorMax.x - rt->anchorMin.x) * parentSize.x
                                  : (rt->anchorMax.y - rt->anchorMin.y) * parentSize.y;
        (axis == 0 ? rt->sizeDelta.x : rt->sizeDelta.y) = target - stretch;
    };
    fit(fitter->horizontalFit, 0);
    fit(fitter->verticalFit, 1);
}

void RebuildChildren(Transform* t, Vec2 size);

void RebuildNode(Transform* t, Vec2 parentSize) {
    SceneObject* o = t->sceneObject();
    // An inactive element is skipped with everything below it.
    if (!o->activeSelf()) return;
    const UiParts* parts = UiParts::Of(o);
    Canvas* canvas = parts ? parts->canvas : nullptr;
    LayoutGroup* group = GroupOf(parts);
    // A plain Transform hands its parent's size on unchanged.
    Vec2 size = parentSize;
    if (canvas && canvas->isRootCanvas()) {
        size = canvas->size();
    } else if (t->IsRectTransform()) {
        auto* rt = static_cast<RectTransform*>(t);
        // The fitter writes sizeDelta, so it has to run before RectInParent reads the rectangle.
        if (parts && parts->fitter) ApplyFitter(rt, parts->fitter, parentSize);
        Rect r = rt->RectInParent(parentSize);
        size = {r.width, r.height};
    }
    // Arrange sets the children's anchors, positions and perhaps sizes, which their own
    // RebuildNode then reads, so it must come first.
    if (group) group->Arrange(size);
    RebuildChildren(t, size);
}

void RebuildChildren(Transform* t, Vec2 size) {
    // Children may be reordered by a handler later, never during this pass.
    for (Transform* child : t->children()) RebuildNode(child, size);
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (!root) return;
    Vec2 parentSize{};
    if (Transform* p = root->parent()) {
        auto node = UiTree::Resolve(p);
        if (node) {
            parentSize = {node->localRect.width, node->localRect.height};
        } else if (auto* prt = dynamic_cast<RectTransform*>(p)) {
            // Without a resolved node the parent's sizeDelta stands in for its size; with no
            // parent at all the size stays zero.
            parentSize = prt->sizeDelta;
        }
    }
    RebuildNode(root, parentSize);
}

void LayoutRebuilder::RebuildAll() {
    auto* es = EventSystem::CurrentIfExists();
    if (!es) return;
    for (Canvas* c : es->canvases())
        if (c->isActiveAndEnabled()) RebuildNode(c->transform(), c->size());
}

namespace LayoutUtility {

Vec2 GetPreferredSize(RectTransform* rt) {
    if (!rt) return {};
    SceneObject* o = rt->sceneObject();
    Vec2 size{0, 0};
    const UiParts* parts = UiParts::Of(o);
    if (!parts) return size;
    for (Graphic* g : parts->graphics) {
        Vec2 p = g->GetPreferredSize();
        if (p.x >= 0) size.x = std::max(size.x, p.x);
        if (p.y >= 0) size.y = std::max(size.y, p.y);
    }
    // A group's size replaces that of the graphics instead of being merged with it.
    if (LayoutGroup* g = GroupOf(parts)) size = g->GetPreferredSize();
    // Negative values count as unset, axis by axis. The minimum is applied last as a floor:
    // preferredWidth 80 with minWidth 100 gives 100.
    if (const LayoutElement* le = parts->element) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
        if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

// Graphics add nothing here, so an element with neither group nor LayoutElement has a minimum of
// 0.
Vec2 GetMinSize(RectTransform* rt) {
    if (!rt) return {};
    SceneObject* o = rt->sceneObject();
    Vec2 size{0, 0};
    const UiParts* parts = UiParts::Of(o);
    if (!parts) return size;
    if (LayoutGroup* g = GroupOf(parts)) size = g->GetMinSize();
    if (const LayoutElement* le = parts->element) {
        if (le->minWidth >= 0) size.x = le->minWidth;
        if (le->minHeight >= 0) size.y = le->minHeight;
    }
    return size;
}

}  // namespace LayoutUtility

}  // namespace peekaro::ui
