/*
 * Loads colliders from scene text and checks them with point queries. The text is parsed into a
 * Json document, LoadSceneJson fills the fixture's scene from it, and Physics2D then shows whether
 * shape, layer, trigger flag and enabled state came through. Both stages report problems through
 * the same error string.
 */
#include <gtest/gtest.h>

#include "PhysicsTestSupport.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro::testing {
namespace {

using ColliderSceneFile = PhysicsTest;

TEST_F(ColliderSceneFile, CollidersComeFromSceneFilesAndAreHit) {
    const char* text = R"({"objects": [
        {"id": "cat", "name": "Cat", "layer": 8, "transform": {"position": [3, 4, 0], "rotation": 90},
         "components": [{"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0]}]},
        {"id": "ring", "name": "Ring", "transform": {"position": [-5, 0, 0]},
         "components": [{"type": "CircleCollider2D", "radius": 2, "isTrigger": true}]},
        {"id": "off", "name": "Off",
         "components": [{"type": "BoxCollider2D", "enabled": false, "size": [100, 100]}]}
    ]})";
    serialize::Json doc;
    std::string error;
    ASSERT_TRUE(serialize::ParseSceneText(text, "colliders.json", doc, error)) << error;
    ASSERT_TRUE(serialize::LoadSceneJson(doc, "colliders.json", *scene, error)) << error;
    engine.RunFrames(1);
    // Turned 90 degrees, the offset moves the box up: centre (3, 4.5), 1 wide and 2 tall.
    EXPECT_EQ(NameOf(Physics2D::OverlapPoint({3.4f, 5.4f}, LayerMask::Of(8))), "Cat");
    // The turned box ends at x = 3.5, so this point lies 0.1 outside.
    EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 4.5f}), nullptr);
    // The ring's top is at y = 2, just above the point.
    Collider2D* ring = Physics2D::OverlapPoint({-5, 1.9f});
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isTrigger);
    // A 100 x 100 box at the origin reaches to 50, so it would cover this point if it were
    // enabled.
    EXPECT_EQ(Physics2D::OverlapPoint({40, 40}), nullptr);  // the disabled one
}

TEST_F(ColliderSceneFile, AWrongFieldNamesThePath) {
    const char* text = R"({"objects": [{"id": "a", "name": "A",
        "components": [{"type": "BoxCollider2D", "size": "big"}]}]})";
    serialize::Json doc;
    std::string error;
    // The text is valid JSON, so parsing succeeds; the string given for size is rejected only
    // while loading.
    ASSERT_TRUE(serialize::ParseSceneText(text, "bad.json", doc, error)) << error;
    EXPECT_FALSE(serialize::LoadSceneJson(doc, "bad.json", *scene, error));
    EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
    EXPECT_NE(error.find("size"), std::string::npos) << error;
    // The failed load must not leave a collider behind at the origin.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

}  // namespace
}  // namespace peekaro::testing
