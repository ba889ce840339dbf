/*
 * Checks that a point query over overlapping colliders returns the one whose sprite is drawn on
 * top, and that a collider without a sprite renderer ranks below one that has it. Each scene is
 * built in a fresh engine and stepped once before the query.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace peekaro {
namespace {

// Two overlapping boxes at the same point; which one a tap hits follows the pictures' order.
TEST(ColliderDrawOrder, PointQueryPrefersThePictureDrawnOnTop) {
    // The third and fourth rows show that the layer decides before the order: 0 in Items beats 100
    // in Props, and -50 in Foreground beats 50 in Background.
    struct Case {
        const char* layerA;
        int orderA;
        const char* layerB;
        int orderB;
        const char* expected;
    } cases[] = {
        {"Default", 0, "Default", 5, "B"},
        {"Default", 9, "Default", -2, "A"},
        {"Items", 0, "Props", 100, "A"},
        {"Background", 50, "Foreground", -50, "B"},
    };
    for (const auto& c : cases) {
        // A new engine for each row keeps the boxes of earlier rows out of the query.
        Engine engine;
        Scene* scene = engine.scenes().CreateScene("Level");
        auto make = [&](const char* name, const char* layer, int order) {
            SceneObject* o = scene->CreateObject(name);
            auto* sprite = o->AddComponent<SpriteRenderer>();
            sprite->SetSortingLayerName(layer);
            sprite->sortingOrder = order;
            o->AddComponent<BoxCollider2D>()->size = {2, 2};
        };
        // A is always created first, so the rows that expect A fail if the newest collider simply
        // wins.
        make("A", c.layerA, c.orderA);
        make("B", c.layerB, c.orderB);
        engine.Step(1 / 60.f);
        Collider2D* hit = Physics2D::OverlapPoint({0.2f, 0.1f});
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->sceneObject()->name, c.expected)
            << c.layerA << " " << c.orderA << " vs " << c.layerB << " " << c.orderB;
    }
}

TEST(ColliderDrawOrder, AColliderWithoutAPictureLosesToOneWithAPicture) {
    Engine engine;
    Scene* scene = engine.scenes().CreateScene("Level");
    SceneObject* pictured = scene->CreateObject("Pictured");
    pictured->AddComponent<SpriteRenderer>()->SetSortingLayerName("Background");
    pictured->AddComponent<BoxCollider2D>()->size = {2, 2};
    // The bare box is created second, and its rival sits in a low layer, so neither fact may
    // decide the hit.
    SceneObject* bare = scene->CreateObject("Bare");
    bare->AddComponent<BoxCollider2D>()->size = {2, 2};
    engine.Step(1 / 60.f);
    Collider2D* hit = Physics2D::OverlapPoint({0, 0});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->sceneObject()->name, "Pictured");
}

}  // namespace
}  // namespace peekaro
