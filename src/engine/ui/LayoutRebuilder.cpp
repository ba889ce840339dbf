#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTree.h"

namespace peekaro::ui {

namespace {

LayoutGroup* GroupOf(SceneObject* o) {
    for (LayoutGroup* g : o->GetComponents<LayoutGroup>())
        if (g->enabled()) return g;
    return nullptr;
}

Canvas* RootCanvasOn(SceneObject* o) {
    auto* c = o->GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

void ApplyFitter(RectTransform* rt, Vec2 parentSize) {
    auto* fitter = rt->sceneObject()->GetComponent<ContentSizeFitter>();
    if (!fitter || !fitter->enabled()) return;
    if (fitter->horizontalFit == FitMode::Unconstrained &&
        fitter->verticalFit == FitMode::Unconstrained)
        return;
    Vec2 pref = LayoutUtility::GetPreferredSize(rt);
    Vec2 min = LayoutUtility::GetMinSize(rt);
    auto fit = [&](FitMode mode, int axis) {
        if (mode == FitMode::Unconstrained) return;
        float target = axis == 0 ? (mode == FitMode::PreferredSize ? pref.x : min.x)
                                 : (mode == FitMode::PreferredSize ? pref.y : min.y);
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
    if (!o->activeSelf()) return;
    Vec2 size = parentSize;
    if (Canvas* c = RootCanvasOn(o)) {
        size = c->size();
    } else if (auto* rt = dynamic_cast<RectTransform*>(t)) {
        ApplyFitter(rt, parentSize);
        Rect r = rt->RectInParent(parentSize);
        size = {r.width, r.height};
    }
    if (LayoutGroup* g = GroupOf(o)) g->Arrange(size);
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
    for (Graphic* g : o->GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        Vec2 p = g->GetPreferredSize();
        if (p.x >= 0) size.x = std::max(size.x, p.x);
        if (p.y >= 0) size.y = std::max(size.y, p.y);
    }
    if (LayoutGroup* g = GroupOf(o)) size = g->GetPreferredSize();
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->preferredWidth >= 0) size.x = le->preferredWidth;
        if (le->preferredHeight >= 0) size.y = le->preferredHeight;
        if (le->minWidth >= 0) size.x = std::max(size.x, le->minWidth);
        if (le->minHeight >= 0) size.y = std::max(size.y, le->minHeight);
    }
    return size;
}

Vec2 GetMinSize(RectTransform* rt) {
    if (!rt) return {};
    SceneObject* o = rt->sceneObject();
    Vec2 size{0, 0};
    if (LayoutGroup* g = GroupOf(o)) size = g->GetMinSize();
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled()) {
        if (le->minWidth >= 0) size.x = le->minWidth;
        if (le->minHeight >= 0) size.y = le->minHeight;
    }
    return size;
}

}  // namespace LayoutUtility

}  // namespace peekaro::ui
