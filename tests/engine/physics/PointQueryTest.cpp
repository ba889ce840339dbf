/*
 * Checks which collider Physics2D reports at a point, and in what order when several overlap. A
 * candidate must be enabled, on an active object, in the layer mask and contain the point; then
 * the draw order provider, the depth and the order of creation decide who is on top. Transform
 * changes reach the next query by themselves, while edits to collider fields need a frame or
 * SyncTransforms. Most tests place boxes with the fixture's Box helper and query points just
 * inside or outside an edge.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "PhysicsTestSupport.h"
#include "engine/physics/PhysicsWorld.h"

namespace peekaro::testing {
namespace {

using PointQuery = PhysicsTest;

// Three overlapping boxes around the origin; "back" is farthest from the camera.
class OverlapFixture : public PhysicsTest {
  protected:
    // In x, back covers -2 to 2, middle -1 to 3 and front 1 to 3. Front is only 2 high, the others
    // 4. A smaller z is nearer to the camera.
    BoxCollider2D* back = Box("back", {0, 0, 5}, {4, 4}, 0);
    BoxCollider2D* middle = Box("middle", {1, 0, 2}, {4, 4}, 8);
    BoxCollider2D* front = Box("front", {2, 0, 0}, {2, 2}, 9);
};

TEST_F(OverlapFixture, NearestToTheCameraWinsWithoutAProvider) {
    Layers::SetName(8, "Detectable");
    Layers::SetName(9, "Ignored");
    const uint32_t all = LayerMask::kEverything;
    struct Case {
        Vec2 point;
        uint32_t mask;
        const char* expected;
    } cases[] = {
        {{2, 0}, all, "front"},        // inside all three
        {{0.5f, 0}, all, "middle"},    // back and middle
        {{-1.5f, 0}, all, "back"},     // back only
        {{2.9f, 0.9f}, all, "front"},  // near front's corner, inside
        {{3.5f, 1.5f}, all, "(none)"},
        {{2, 0}, LayerMask::GetMask({"Default", "Detectable"}), "middle"},
        {{2, 0}, LayerMask::GetMask({"Default"}), "back"},
        {{2, 0}, LayerMask::GetMask({"Ignored"}), "front"},
        {{-1.5f, 0}, LayerMask::GetMask({"Detectable"}), "(none)"},
        {{2, 0}, LayerMask::kNothing, "(none)"},
    };
    // The point (2, 0) lies exactly on back's right edge and still hits it, so edges count as
    // inside. Masks remove candidates before the nearest is chosen: without layer 9 the same point
    // gives middle, and with layer 0 alone it gives back.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "point " << c.point.x << "," << c.point.y << " mask " << c.mask);
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint(c.point, c.mask)), c.expected);
    }
}

TEST_F(PointQuery, SameDepthLaterCreatedIsOnTop) {
    Box("first", {0, 0, 0}, {2, 2});
    Box("second", {0.5f, 0, 0}, {2, 2});
    Box("third", {1, 0, 0}, {2, 2});
    // In x the boxes cover -1 to 1, -0.5 to 1.5 and 0 to 2. All three contain 0.8, the first two
    // contain -0.2, and only the first contains -0.9.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0.8f, 0})), "third");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-0.2f, 0})), "second");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-0.9f, 0})), "first");
}

TEST_F(OverlapFixture, ProviderDecidesAndDepthBreaksItsTies) {
    std::map<std::string, int64_t> order{{"back", 10}, {"middle", 3}, {"front", 3}};
    // The larger value is on top, so back wins with 10 although it is farthest away. The lambda
    // refers to the local map, so later edits count at once, but it must not be called after the
    // test body; the fixture's destructor removes it.
    Physics2D::SetDrawOrderProvider(
        [&order](const Collider2D& c) { return order.at(c.sceneObject()->name); });
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), "back");
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({-1.5f, 0})), "back");
    order["back"] = 0;  // middle and front tie: front is nearer the camera
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), "front");
    order["middle"] = 4;
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), "middle");

    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({2, 0})) names.push_back(NameOf(c));
    // Sorted by the provider's values 4, 3 and 0, which here differs from the order by depth.
    EXPECT_EQ(names, (std::vector<std::string>{"middle", "front", "back"}));
}

TEST_F(OverlapFixture, OverlapPointAllListsTopFirstWithinTheMask) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll({2, 0})) names.push_back(NameOf(c));
    EXPECT_EQ(names, (std::vector<std::string>{"front", "middle", "back"}));
    names.clear();
    // Layers 0 and 9 leave out middle, and the other two keep their relative order.
    for (Collider2D* c : Physics2D::OverlapPointAll({2, 0}, LayerMask::Of(0) | LayerMask::Of(9)))
        names.push_back(NameOf(c));
    EXPECT_EQ(names, (std::vector<std::string>{"front", "back"}));
    EXPECT_TRUE(Physics2D::OverlapPointAll({9, 9}).empty());
}

TEST_F(OverlapFixture, DisabledCollidersAndInactiveObjectsAreNeverHit) {
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<void()> undo;
        const char* expected;
    } cases[] = {
        {"front disabled", [&] { front->SetEnabled(false); }, [&] { front->SetEnabled(true); },
         "middle"},
        {"front object inactive", [&] { front->sceneObject()->SetActive(false); },
         [&] { front->sceneObject()->SetActive(true); }, "middle"},
        {"front and middle off",
         [&] {
             front->SetEnabled(false);
             middle->sceneObject()->SetActive(false);
         },
         [&] {
             front->SetEnabled(true);
             middle->sceneObject()->SetActive(true);
         },
         "back"},
        {"nothing changed", [] {}, [] {}, "front"},
    };
    // Each change is checked twice, right away and after a frame: it must not need a frame to take
    // effect, and the frame must not bring the collider back. The undo returns front to the top,
    // so the next case starts from the same state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), c.expected);
        engine.RunFrames(1);
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), c.expected);
        c.undo();
        EXPECT_EQ(NameOf(Physics2D::OverlapPoint({2, 0})), "front");
    }
}

TEST_F(PointQuery, InactiveParentHidesItsChildrensColliders) {
    SceneObject* parent = scene->CreateObject("parent");
    // The child itself stays active throughout; only its parent is switched.
    Box("child", {0, 0, 0}, {2, 2}, 0, parent->transform());
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "child");
    parent->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "child");
}

TEST_F(PointQuery, DestroyedColliderLeavesTheWorld) {
    BoxCollider2D* box = Box("gone", {0, 0, 0}, {2, 2});
    Destroy(box->sceneObject());
    // The destroyed object is gone once this frame has run, and the world's count shows that no
    // entry is left over.
    engine.RunFrames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(PhysicsWorld::Get().colliderCount(), 0u);
}

TEST_F(PointQuery, MovedTransformsAreSyncedBeforeEveryQuery) {
    BoxCollider2D* box = Box("mover", {0, 0, 0}, {1, 1});
    SceneObject* parent = scene->CreateObject("parent");
    Box("child", {10, 0, 0}, {1, 1}, 0, parent->transform());
    ASSERT_EQ(NameOf(Physics2D::OverlapPoint({0, 0})), "mover");

    box->transform()->SetPosition({5, 5, 0});  // no frame in between
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // The unit box now covers 4.5 to 5.5 on both axes.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5.4f, 4.6f})), "mover");

    parent->transform()->SetPosition({0, 20, 0});  // the child moves with it
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({10, 20})), "child");

    box->transform()->SetLocalScale({4, 4, 1});
    // Scaled by 4 around (5, 5), the box reaches from 3 to 7.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({6.9f, 6.9f})), "mover");

    // With false the local values are kept, so the world position becomes (0, 20) + (5, 5) = (5,
    // 25).
    box->transform()->SetParent(parent->transform(), false);  // local (5, 5) under (0, 20)
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({5, 25})), "mover");
}

TEST_F(PointQuery, ScaledRotatedAndOffsetShapes) {
    struct Case {
        const char* what;
        Vec2 size;
        Vec2 offset;
        float degrees;
        Vec3 scale;
        Vec2 inside;
        Vec2 outside;
    } cases[] = {
        {"plain", {2, 1}, {0, 0}, 0, {1, 1, 1}, {0.95f, 0.45f}, {0, 0.55f}},
        {"rotated 90", {2, 1}, {0, 0}, 90, {1, 1, 1}, {0, 0.95f}, {0.9f, 0}},
        {"rotated 45", {2, 2}, {0, 0}, 45, {1, 1, 1}, {0, 1.4f}, {0.9f, 0.9f}},
        {"scaled x3", {2, 1}, {0, 0}, 0, {3, 1, 1}, {2.9f, 0}, {3.1f, 0}},
        {"mirrored", {2, 1}, {1, 0}, 0, {-1, 1, 1}, {-1.9f, 0}, {0.5f, 0}},
        {"offset", {1, 1}, {2, 0}, 0, {1, 1, 1}, {2.4f, 0}, {0, 0}},
        {"offset rotated", {1, 1}, {2, 0}, 90, {1, 1, 1}, {0, 2.4f}, {2, 0}},
        {"offset scaled", {1, 1}, {2, 0}, 0, {2, 2, 1}, {4.9f, 0.9f}, {2.9f, 0}},
        {"scaled then rotated", {2, 1}, {0, 0}, 90, {2, 1, 1}, {0, 1.9f}, {0.6f, 0}},
    };
    // Scale applies first, then rotation, to offset and size alike. In "offset scaled" the centre
    // moves from 2 to 4 and the box covers 3 to 5. In "mirrored" the offset flips to -1, giving -2
    // to 0. In "scaled then rotated" a 4 x 1 box ends up 1 wide and 4 tall. For "rotated 45" the
    // corner reaches 1.41 up, while (0.9, 0.9) lies 1.27 out along a face that is 1 away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case has its own engine and scene, which end with the iteration, so no earlier box
        // can be hit at the outside point.
        Engine local;
        Scene* s = local.scenes().CreateScene("Shapes");
        SceneObject* o = s->CreateObject("box");
        o->transform()->SetPosition({0, 0, 0});
        o->transform()->SetEulerAngles({0, 0, c.degrees});
        o->transform()->SetLocalScale(c.scale);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = c.size;
        box->offset = c.offset;
        // Size and offset were set after the component was added, so they are synced before the
        // query.
        Physics2D::SyncTransforms();
        EXPECT_EQ(Physics2D::OverlapPoint(c.inside), box);
        EXPECT_EQ(Physics2D::OverlapPoint(c.outside), nullptr);
        // The exact test and the bounds agree with the world.
        EXPECT_TRUE(box->ContainsPoint(c.inside));
        EXPECT_FALSE(box->ContainsPoint(c.outside));
        // Only the inside point is tested against the bounds. The rectangle around a turned box
        // also contains points outside its shape, such as (0.9, 0.9) in the 45 degree case.
        EXPECT_TRUE(box->bounds().Contains(c.inside));
    }
}

TEST_F(PointQuery, ParentScaleAndRotationApplyToChildren) {
    SceneObject* parent = scene->CreateObject("parent");
    parent->transform()->SetLocalScale({2, 2, 1});
    parent->transform()->SetEulerAngles({0, 0, 90});
    BoxCollider2D* child = Box("child", {0, 0, 0}, {2, 1}, 0, parent->transform());
    child->transform()->SetLocalPosition({1, 0, 0});  // world (0, 2) after the parent's turn
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), child);
    // The child covers -1 to 1 in x and 0 to 4 in y, which puts this point just inside its corner.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 3.9f}), child);  // 2 x 1 scaled 2, turned 90
    EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 2}), nullptr);
    Rect b = child->bounds();
    EXPECT_NEAR(b.width, 2.0f, 1e-4f);
    EXPECT_NEAR(b.height, 4.0f, 1e-4f);
    EXPECT_NEAR(b.center().y, 2.0f, 1e-4f);
}

TEST_F(PointQuery, CircleUsesTheLargerScaleAxis) {
    SceneObject* o = scene->CreateObject("ball");
    o->transform()->SetLocalScale({1, 3, 1});
    auto* circle = o->AddComponent<CircleCollider2D>();
    circle->radius = 1;
    // The scale of 3 in y sets the radius for both axes, so the circle reaches 3 along x too.
    EXPECT_EQ(Physics2D::OverlapPoint({2.9f, 0}), circle);
    // At a distance of about 3.11 this is outside the circle, though inside the square around it.
    EXPECT_EQ(Physics2D::OverlapPoint({2.2f, 2.2f}), nullptr);
}

TEST_F(PointQuery, FieldEditsApplyAtTheNextFrameOrOnSync) {
    BoxCollider2D* box = Box("box", {0, 0, 0}, {1, 1});
    box->size = {4, 4};
    engine.RunFrames(1);
    // The new size of 4 reaches to 2; the original one ended at 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), box);
    box->offset = {10, 0};
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    // Moved by the offset, the box covers 8 to 12 in x.
    EXPECT_EQ(Physics2D::OverlapPoint({11.9f, 0}), box);
    box->size = {0, 4};  // degenerate: nothing to hit
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), nullptr);
    // A collider that had no area becomes hittable again once it has a size, without being added
    // anew.
    box->size = {1, 1};
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);
}

TEST_F(PointQuery, TriggersAreHitUnlessQueriesSkipThem) {
    BoxCollider2D* solid = Box("solid", {0, 0, 1}, {2, 2});
    BoxCollider2D* sensor = Box("sensor", {0, 0, 0}, {2, 2});
    sensor->isTrigger = true;
    Physics2D::SyncTransforms();
    // The sensor is nearer, at z = 0 against 1, so it hides the solid box while triggers count.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), sensor);
    // Applies to the next query without a sync. The fixture's destructor sets it back to true.
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), solid);
}

TEST_F(PointQuery, ChangingLayerTakesEffectAtOnce) {
    BoxCollider2D* box = Box("box", {0, 0, 0}, {2, 2}, 0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Of(3)), nullptr);
    // Neither a frame nor a sync follows, so the query has to use the object's current layer.
    box->sceneObject()->layer = 3;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, LayerMask::Of(3)), box);
}

TEST(PointQueryNoEngineWorld, NoCollidersMeansNoHit) {
    // Made without the fixture, so there is not even a scene; the queries must cope with having
    // nothing to search.
    Engine engine;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
}

}  // namespace
}  // namespace peekaro::testing
