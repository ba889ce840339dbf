/*
 * Works out where interface elements lie on screen and which clip, opacity and interaction state
 * they inherit. CanvasNode makes the node for a root canvas and ChildNode derives a child's node
 * from its parent's, so state flows strictly downwards. Walk uses them to visit a whole canvas,
 * while Resolve climbs from one element to its canvas and rebuilds just that path. The
 * RectTransformUtility functions answer screen-space questions through Resolve, which recomputes
 * the path on each call.
 */
#include "engine/ui/UiTree.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiParts.h"

namespace peekaro::ui {

namespace {

// Opacities multiply down the tree, so 0.5 inside 0.5 gives 0.25, and one false flag is enough to
// switch off what lies below. A group that ignores its parents starts afresh, which also discards
// groups applied earlier on the same object.
void ApplyGroup(UiNode& node, const CanvasGroup& g) {
    if (g.ignoreParentGroups) {
        node.alpha = g.alpha;
        node.interactable = g.interactable;
        node.blocksRaycasts = g.blocksRaycasts;
    } else {
        node.alpha *= g.alpha;
        node.interactable = node.interactable && g.interactable;
        node.blocksRaycasts = node.blocksRaycasts && g.blocksRaycasts;
    }
}

// One pass over the element's components: groups, masks and scroll views. A scroll view
// clips its viewport (itself or a child) even without a RectMask2D there.
void ApplyComponents(UiNode& node, const UiNode* parent) {
    const Transform* self = node.object->transform();
    // The parent's scroll view has named its viewport in clipsChild. ChildNode does not copy that
    // mark, so it concerns direct children alone.
    bool clips = parent && parent->clipsChild == self;
    if (const UiParts* parts = UiParts::Of(node.object)) {
        for (CanvasGroup* g : parts->groups) ApplyGroup(node, *g);
        if (parts->masks > 0) clips = true;
        for (ScrollRect* s : parts->scrolls) {
            if (!s->clipViewport) continue;
            const Transform* viewport = s->ViewportTransform();
            if (viewport == self)
                clips = true;
            else
                node.clipsChild = viewport;
        }
    }
    if (clips) {
        Rect r = node.ScreenBounds();
        // Intersecting with the inherited clip means a nested mask can only shrink the visible
        // area.
        node.clip = node.clip ? Intersect(*node.clip, r) : r;
        node.startsClip = true;
    }
}

}  // namespace

// Overwriting root on the way up leaves the outermost canvas, so a nested canvas resolves to the
// one around it.
Canvas* UiTree::RootCanvasOf(const Transform* t) {
    Canvas* root = nullptr;
    for (; t; t = t->parent())
        if (const UiParts* p = UiParts::Of(t->sceneObject()); p && p->canvas) root = p->canvas;
    if (!root || !root->isActiveAndEnabled()) return nullptr;
    return root;
}

// Reaches the interaction answer straight from the groups, without computing any geometry. All
// groups on one object are checked before an ignoring one ends the climb, so a blocking neighbour
// still counts.
bool UiTree::GroupsAllowInteraction(const Transform* t) {
    for (; t; t = t->parent()) {
        const UiParts* parts = UiParts::Of(t->sceneObject());
        if (!parts) continue;
        bool stop = false;
        for (const CanvasGroup* g : parts->groups) {
            if (!g->interactable) return false;
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) break;
    }
    return true;
}

UiNode UiTree::CanvasNode(Canvas& canvas) {
    UiNode node;
    node.object = canvas.sceneObject();
    Transform* ct = canvas.transform();
    node.rect = ct->IsRectTransform() ? static_cast<RectTransform*>(ct) : nullptr;
    node.canvas = &canvas;
    node.canvasScale = canvas.scaleFactor();
    // A canvas node's local origin is the rectangle's lower-left corner, and the scale factor is
    // the whole mapping to the screen.
    node.toScreen = Affine2::Scale({node.canvasScale, node.canvasScale});
    Vec2 size = canvas.size();
    node.localRect = {0, 0, size.x, size.y};
    ApplyComponents(node, nullptr);
    return node;
}

UiNode UiTree::ChildNode(const UiNode& parent, SceneObject* child) {
    UiNode node;
    node.object = child;
    node.canvas = parent.canvas;
    node.canvasScale = parent.canvasScale;
    node.clip = parent.clip;
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.interactable = parent.interactable;

    Transform* t = child->transform();
    Vec3 s3 = t->localScale();
    Affine2 rotScale =
        Affine2::RotateDegrees(t->localRotation().EulerZ()) * Affine2::Scale({s3.x, s3.y});
    const Rect& pr = parent.localRect;
    // The child's local origin is its pivot, so rotation and scale turn about that point. In a
    // parent rectangle at (0, 0), a child rectangle at (50, 20) sized 100 by 40 with a centred
    // pivot has its origin at (100, 40) and a local rectangle starting at (-50, -20).
    if (t->IsRectTransform()) {
        auto* rt = static_cast<RectTransform*>(t);
        node.rect = rt;
        Rect r = rt->RectInParent({pr.width, pr.height});
        Vec2 pivotPos{pr.x + r.x + r.width * rt->pivot.x, pr.y + r.y + r.height * rt->pivot.y};
        node.toScreen = parent.toScreen * Affine2::Translate(pivotPos) * rotScale;
        node.localRect = {-r.width * rt->pivot.x, -r.height * rt->pivot.y, r.width, r.height};
    } else {
        // A plain transform inside a canvas groups its children over the parent's rectangle.
        Vec3 p = t->localPosition();
        node.toScreen = parent.toScreen * Affine2::Translate({p.x, p.y}) * rotScale;
        node.localRect = pr;
    }
    // Must come last: clipping needs the finished transform and rectangle, and groups build on the
    // inherited values.
    ApplyComponents(node, &parent);
    return node;
}

namespace {
void WalkChildren(const UiNode& parent, UiVisitor& visitor) {
    for (Transform* ct : parent.object->transform()->children()) {
        SceneObject* child = ct->sceneObject();
        // The object's own flag is enough, since the walk does not descend into inactive parents.
        if (!child->activeSelf()) continue;
        UiNode node = UiTree::ChildNode(parent, child);
        // Returning false from Enter skips the children, but Leave still follows, so visitors can
        // pair the two calls.
        if (visitor.Enter(node)) WalkChildren(node, visitor);
        visitor.Leave(node);
    }
}
}  // namespace

void UiTree::Walk(Canvas& canvas, UiVisitor& visitor) {
    if (!canvas.isActiveAndEnabled()) return;
    UiNode root = CanvasNode(canvas);
    if (visitor.Enter(root)) WalkChildren(root, visitor);
    visitor.Leave(root);
}

// Gives the same node that Walk would compute, since both use CanvasNode and ChildNode. Unlike
// Walk it does not test activeSelf on the way, so it does not stop at an inactive element below an
// enabled canvas.
std::optional<UiNode> UiTree::Resolve(const Transform* t) {
    if (!t) return std::nullopt;
    std::vector<const Transform*> chain;
    Canvas* root = nullptr;
    size_t rootIndex = 0;
    for (const Transform* p = t; p; p = p->parent()) {
        chain.push_back(p);
        if (const UiParts* parts = UiParts::Of(p->sceneObject()); parts && parts->canvas) {
            // A canvas higher up replaces this one, and rootIndex remembers its place in the
            // chain.
            root = parts->canvas;
            rootIndex = chain.size() - 1;
        }
    }
    if (!root || !root->isActiveAndEnabled()) return std::nullopt;
    UiNode node = CanvasNode(*root);
    // Goes back down from just below the canvas to t. For the chain t, panel, canvas, rootIndex is
    // 2 and the loop handles panel, then t; if t is the canvas itself, it does not run.
    for (size_t i = rootIndex; i-- > 0;) node = ChildNode(node, chain[i]->sceneObject());
    return node;
}

namespace RectTransformUtility {

// An element without an enabled canvas gives an empty rectangle, which callers cannot tell from a
// real one of no size.
Rect GetScreenRect(const RectTransform* rt) {
    auto n = UiTree::Resolve(rt);
    return n ? n->ScreenBounds() : Rect{};
}

std::optional<Vec2> GetPivotScreenPoint(const RectTransform* rt) {
    auto n = UiTree::Resolve(rt);
    if (!n) return std::nullopt;
    return n->toScreen.Apply({0, 0});
}

// The order is lower left, upper left, upper right, lower right along the element's own axes, so a
// rotated element keeps its corner order. On failure out is left untouched.
bool GetScreenCorners(const RectTransform* rt, Vec2 out[4]) {
    auto n = UiTree::Resolve(rt);
    if (!n) return false;
    const Rect& r = n->localRect;
    out[0] = n->toScreen.Apply({r.xMin(), r.yMin()});
    out[1] = n->toScreen.Apply({r.xMin(), r.yMax()});
    out[2] = n->toScreen.Apply({r.xMax(), r.yMax()});
    out[3] = n->toScreen.Apply({r.xMax(), r.yMin()});
    return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rt, Vec2 screenPoint, Vec2& local) {
    auto n = UiTree::Resolve(rt);
    // An element scaled to zero cannot be mapped back from the screen, so local keeps its old
    // value.
    if (!n || n->toScreen.Determinant() == 0) return false;
    local = n->ScreenToLocal(screenPoint);
    return true;
}

// Testing in local space makes the answer right for rotated elements, whose screen bounds are
// larger than they are. The second Resolve can be used unchecked because the call above has
// already succeeded.
bool RectangleContainsScreenPoint(const RectTransform* rt, Vec2 screenPoint) {
    Vec2 local;
    if (!ScreenPointToLocalPointInRectangle(rt, screenPoint, local)) return false;
    auto n = UiTree::Resolve(rt);
    return n->localRect.Contains(local);
}

std::optional<Vec2> ScreenPointToAnchoredPosition(const RectTransform* rt, Vec2 screenPoint) {
    auto n = UiTree::Resolve(rt);
    if (!n) return std::nullopt;
    // The pivot is at local (0, 0); moving it by a parent-space delta moves the anchored
    // position by the same delta.
    Transform* parent = rt->parent();
    // The element's own mapping stands in when there is no parent under a canvas, as for the root
    // canvas itself.
    Affine2 parentToScreen = n->toScreen;
    if (parent) {
        auto pn = UiTree::Resolve(parent);
        if (pn) parentToScreen = pn->toScreen;
    }
    Affine2 inv = parentToScreen.Inverse();
    Vec2 now = inv.Apply(n->toScreen.Apply({0, 0}));
    Vec2 target = inv.Apply(screenPoint);
    // If the pivot lies at (10, 10) in the parent's space and the screen point at (30, 15), the
    // result is the present anchored position plus (20, 5). The element itself is not moved.
    return rt->anchoredPosition() + (target - now);
}

Vec2 GetSize(const RectTransform* rt) {
    auto n = UiTree::Resolve(rt);
    // Without a canvas there is no laid-out size, so sizeDelta is the fallback, and a null element
    // gives zero.
    if (!n) return rt ? rt->sizeDelta : Vec2{};
    return {n->localRect.width, n->localRect.height};
}

}  // namespace RectTransformUtility

}  // namespace peekaro::ui
