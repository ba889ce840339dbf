/*
 * Checks transform hierarchies: conversion between local and world space, reparenting, sibling
 * order, change versions, Euler angles and the layout of a rectangle in its parent. Most tests
 * build a few objects in the fixture's scene, change them through their transforms and read the
 * result back, often from a child to show that a parent's change reached it. Expected placements
 * are worked out by hand and compared with a tolerance, because rotations go through
 * floating-point quaternions. The layout test uses its own Engine instead of the fixture.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"

namespace peekaro::testing {
namespace {

// Supplies the scene the tests create objects in and the calls list that Recorder components write
// to.
class Transforms : public EngineTest {};

// The tolerance is absolute and applies to each axis separately. A failure is reported at these
// lines, so callers that loop over cases add a trace.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// A child's world position is its local position scaled, then rotated, then moved by the parent.
// In the last case (1, 2) scaled by (2, 1) is (2, 2), turned by 90 degrees is (-2, 2), and moved
// by 5 is (3, 2). Rotating before scaling would give a different point, so that case pins the
// order.
TEST_F(Transforms, WorldAndLocalConversionsThroughRotatedScaledParents) {
    struct Case {
        const char* name;
        Vec3 parentPos;
        float parentRotZ;
        Vec3 parentScale;
        Vec3 childLocal;
        Vec3 childWorld;
    } cases[] = {
        {"identity", {0, 0, 0}, 0, {1, 1, 1}, {2, 3, 0}, {2, 3, 0}},
        {"translated", {10, -5, 0}, 0, {1, 1, 1}, {2, 3, 0}, {12, -2, 0}},
        {"rotated 90", {0, 0, 0}, 90, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"rotated 180 and moved", {1, 1, 0}, 180, {1, 1, 1}, {2, 1, 0}, {-1, 0, 0}},
        {"scaled", {0, 0, 0}, 0, {2, 3, 1}, {1, 1, 0}, {2, 3, 0}},
        {"scaled then rotated", {5, 0, 0}, 90, {2, 1, 1}, {1, 2, 0}, {3, 2, 0}},
    };
    for (auto& c : cases) {
        // Names the case in failures, including those raised inside ExpectNear.
        SCOPED_TRACE(c.name);
        SceneObject* p = scene->CreateObject("P");
        SceneObject* ch = scene->CreateObject("C", p->transform());
        p->transform()->SetLocalPosition(c.parentPos);
        p->transform()->SetLocalRotation(Quat::FromEulerZ(c.parentRotZ));
        p->transform()->SetLocalScale(c.parentScale);
        ch->transform()->SetLocalPosition(c.childLocal);
        // The same point is reached through the child and through the parent's conversion, then
        // taken back by the inverse.
        ExpectNear(ch->transform()->position(), c.childWorld);
        ExpectNear(p->transform()->TransformPoint(c.childLocal), c.childWorld);
        ExpectNear(p->transform()->InverseTransformPoint(c.childWorld), c.childLocal);
        // A world position has to be converted into the parent's space before it is stored;
        // reading it back shows that the two directions agree.
        ch->transform()->SetPosition(c.childWorld + Vec3(1, 0, 0));
        ExpectNear(ch->transform()->position(), c.childWorld + Vec3(1, 0, 0));
        ExpectNear(
            p->transform()->InverseTransformVector(p->transform()->TransformVector({1, 2, 0})),
            {1, 2, 0});
        // The child has no rotation or scale of its own, and moving it changed neither, so both
        // values must come from the parent.
        ExpectNear(ch->transform()->lossyScale(), c.parentScale);
        EXPECT_NEAR(ch->transform()->eulerAngles().z, std::fmod(c.parentRotZ, 360.0f), 1e-3f);
    }
}

// By default the local values are recomputed so the object stays where it was. From (10, 4),
// subtracting the parent's position gives (0, 4), undoing the 90 degree turn gives (4, 0), and
// halving for the scale of 2 gives (2, 0).
TEST_F(Transforms, SetParentKeepsTheWorldPlacementUnlessAskedNot) {
    SceneObject* p = scene->CreateObject("P");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalRotation(Quat::FromEulerZ(90));
    p->transform()->SetLocalScale({2, 2, 1});
    SceneObject* o = scene->CreateObject("O");
    o->transform()->SetLocalPosition({10, 4, 0});
    o->transform()->SetParent(p->transform());
    ExpectNear(o->transform()->position(), {10, 4, 0});
    ExpectNear(o->transform()->localPosition(), {2, 0, 0});
    // The object's own scale must shrink to one half to cancel the parent's 2.
    ExpectNear(o->transform()->lossyScale(), {1, 1, 1});
    EXPECT_NEAR(o->transform()->eulerAngles().z, 0, 1e-3f);
    // With false the local values are kept, so the local (2, 0, 0) becomes the world position once
    // there is no parent.
    o->transform()->SetParent(nullptr, false);
    ExpectNear(o->transform()->position(), {2, 0, 0});
    EXPECT_EQ(scene->GetRootObjects().size(), 2u);
}

TEST_F(Transforms, CyclesAreRefused) {
    // Created before the refused calls so that their errors are recorded.
    log::Capture capture;
    SceneObject* a = scene->CreateObject("A");
    SceneObject* b = scene->CreateObject("B", a->transform());
    // The first attempt puts a parent under its child, the second puts an object under itself.
    // Both must leave the hierarchy as it was.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    a->transform()->SetParent(a->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "own descendant"));
    EXPECT_EQ(b->transform()->root(), a->transform());
    EXPECT_TRUE(b->transform()->IsChildOf(a->transform()));
    EXPECT_FALSE(a->transform()->IsChildOf(b->transform()));
}

// The object's own active flag is never touched. The callbacks come from the change in its
// effective state when it enters and leaves the inactive parent.
TEST_F(Transforms, ReparentingUnderAnInactiveParentDisablesTheComponents) {
    SceneObject* off = scene->CreateObject("Off");
    off->SetActive(false);
    SceneObject* o = scene->CreateObject("O");
    o->AddComponent<Recorder>(&calls, "o");
    o->transform()->SetParent(off->transform());
    EXPECT_FALSE(o->activeInHierarchy());
    EXPECT_EQ(calls.back(), "o.OnDisable");
    o->transform()->SetParent(nullptr);
    EXPECT_EQ(calls.back(), "o.OnEnable");
}

TEST_F(Transforms, FindWalksPathsAndSiblingIndexReorders) {
    SceneObject* root = scene->CreateObject("Root");
    SceneObject* a = scene->CreateObject("A", root->transform());
    SceneObject* b = scene->CreateObject("B", root->transform());
    SceneObject* deep = scene->CreateObject("Deep", a->transform());
    // A path is followed one level per name, starting at the direct children. That is why a
    // grandchild's bare name finds nothing.
    EXPECT_EQ(root->transform()->Find("A/Deep"), deep->transform());
    EXPECT_EQ(root->transform()->Find("B"), b->transform());
    EXPECT_EQ(root->transform()->Find("Deep"), nullptr);
    EXPECT_EQ(root->transform()->Find("A/Nope"), nullptr);
    // Siblings start in creation order, and moving one shifts the others: with B first, A goes
    // from index 0 to 1.
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    a->transform()->SetSiblingIndex(0);
    EXPECT_EQ(root->transform()->GetChild(0), a->transform());
    // An index past the end yields null.
    EXPECT_EQ(root->transform()->GetChild(5), nullptr);
    SceneObject* second = scene->CreateObject("Second");
    // Objects without a parent are ordered too, as siblings among the scene's roots.
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(scene->GetRootObjects().front(), second);
    EXPECT_EQ(root->transform()->GetSiblingIndex(), 1);
}

// A version lets a reader notice that a world placement may have changed by comparing one number.
// A change therefore has to show in descendants but not in ancestors: moving Mid raises Leaf's
// version and leaves Root's alone.
TEST_F(Transforms, VersionRisesForChangesOfTheTransformOrAnyAncestor) {
    SceneObject* root = scene->CreateObject("Root", nullptr);
    SceneObject* mid = scene->CreateObject<RectTransform>("Mid", root->transform());
    SceneObject* leaf = scene->CreateObject("Leaf", mid->transform());
    // The cast is unchecked and is valid because Mid was created with a RectTransform as its
    // transform.
    auto* rect = static_cast<RectTransform*>(mid->transform());
    EXPECT_TRUE(rect->IsRectTransform());
    uint64_t v = leaf->transform()->version();
    uint64_t rootV = root->transform()->version();
    rect->SetAnchoredPosition({5, 5});
    EXPECT_GT(leaf->transform()->version(), v);
    EXPECT_EQ(root->transform()->version(), rootV);
    // Read again before each change, so that every comparison covers that one change.
    v = leaf->transform()->version();
    root->transform()->SetLocalScale({2, 2, 1});
    EXPECT_GT(leaf->transform()->version(), v);
    v = leaf->transform()->version();
    leaf->transform()->SetLocalPosition({1, 0, 0});
    EXPECT_GT(leaf->transform()->version(), v);
    // Moving under an older parent still counts as a change.
    SceneObject* old = scene->CreateObject("Old");
    // Old's chain has seen fewer changes than the one Leaf leaves, so a version derived from the
    // ancestors alone could drop here.
    v = leaf->transform()->version();
    leaf->transform()->SetParent(old->transform());
    EXPECT_GT(leaf->transform()->version(), v);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(5, 5));
}

// The X angles stay well away from 90 degrees, where Y and Z turn about the same axis and cannot
// be told apart. The value 270 must come back as such and not as -90.
TEST_F(Transforms, EulerAnglesRoundTrip) {
    struct Case {
        Vec3 euler;
    } cases[] = {{{0, 0, 45}}, {{30, 0, 0}}, {{0, 60, 0}}, {{10, 20, 30}}, {{0, 0, 270}}};
    for (auto& c : cases) {
        SceneObject* o = scene->CreateObject("O");
        o->transform()->SetEulerAngles(c.euler);
        ExpectNear(o->transform()->eulerAngles(), c.euler, 1e-2f);
    }
    // FromEuler applies Z, then X, then Y.
    Quat composed =
        Quat::FromEuler(0, 20, 0) * Quat::FromEuler(10, 0, 0) * Quat::FromEuler(0, 0, 30);
    // In a quaternion product the rightmost factor acts first. The components are compared
    // directly, so the signs must match as well, although a negated quaternion describes the same
    // rotation.
    Quat direct = Quat::FromEuler(10, 20, 30);
    EXPECT_NEAR(composed.x, direct.x, 1e-5f);
    EXPECT_NEAR(composed.y, direct.y, 1e-5f);
    EXPECT_NEAR(composed.z, direct.z, 1e-5f);
    EXPECT_NEAR(composed.w, direct.w, 1e-5f);
}

// The anchors span the full width and no height, so sizeDelta is added to 1080 and to 0, giving
// 1060 by 100. The pivot sits at half the width: 540 - 0.5 * 1060 = 10. Vertically the pivot is
// the lower edge of the range, so y is just the offset, 10.
TEST(RectTransformLayout, RectInParentFollowsAnchorsPivotAndSize) {
    Engine engine;
    Scene* s = engine.scenes().CreateScene("UI");
    auto* rt = static_cast<RectTransform*>(s->CreateObject<RectTransform>("R")->transform());
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 0};
    rt->pivot = {0.5f, 0};
    // A negative width delta insets the rectangle from its stretched anchors, here by 20 in total.
    rt->sizeDelta = {-20, 100};
    rt->SetAnchoredPosition({0, 10});
    EXPECT_EQ(rt->RectInParent({1080, 1920}), (Rect{10, 10, 1060, 100}));
}

}  // namespace
}  // namespace peekaro::testing
