// Drawing components in scene files: sprites by key, enums by name, animator states.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Sprites.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro::testing {
namespace {

// Loads scenes from JSON text into the fixture's scene and checks the drawing components that
// result. Load parses the text and then builds the objects, stopping at the first step that fails
// and leaving the reason in error. One test loads a scene with several component types, reads the
// fields back and saves it again; the parameterised test feeds in one broken component at a time
// and expects a helpful message and no leftover object.
class RenderSceneFile : public RenderTest {
  protected:
    bool Load(const std::string& text, std::string& error) {
        serialize::Json doc;
        if (!serialize::ParseSceneText(text, "test.json", doc, error)) return false;
        return serialize::LoadSceneJson(doc, "test.json", *scene, error);
    }
};

TEST_F(RenderSceneFile, LoadsSpritesMasksAnimatorsAndParticles) {
    std::string error;
    // The scene mixes the forms a file may use. An animator state is either an object with a name
    // and a clip or just a string, as with "Pulse". A parent is given by id ("cat"), while the
    // checks below look objects up by name ("Cat").
    ASSERT_TRUE(Load(R"({"objects": [
        {"id": "cam", "name": "Main Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -10]},
         "components": [{"type": "Camera", "orthographicSize": 7, "backgroundColor": "#102030"}]},
        {"id": "cat", "name": "Cat", "components": [
            {"type": "SpriteRenderer", "sprite": "emoji:1F431", "sortingLayerName": "Items", "sortingOrder": 3,
             "flipX": true, "color": [1, 1, 1, 0.5]},
            {"type": "Animator", "states": [{"name": "AreaUnlock", "clip": "AreaUnlock"}, "Pulse"]}]},
        {"id": "dim", "name": "Overlay", "components": [
            {"type": "SpriteRenderer", "sprite": "shape:rect", "maskInteraction": "VisibleOutsideMask"}]},
        {"id": "hole", "name": "Hole", "parent": "cat", "components": [{"type": "SpriteMask", "sprite": "shape:circle"}]},
        {"id": "fx", "name": "Confetti", "active": false, "components": [
            {"type": "ParticleSystem", "burstCount": 12, "colors": ["#ff0000", "#00ff00"], "sprites": ["emoji:2B50"]}]}
    ]})",
                     error))
        << error;
    auto* cat = scene->FindObject("Cat")->GetComponent<SpriteRenderer>();
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->sprite.key, "emoji:1F431");
    // Comparing the texture with the library's shows that the key was resolved to the shared
    // picture and not merely stored as text.
    EXPECT_EQ(cat->sprite.texture, Sprites::Get("emoji:1F431").texture);
    EXPECT_EQ(cat->sortingLayerName(), "Items");
    EXPECT_EQ(cat->sortingOrder, 3);
    EXPECT_TRUE(cat->flipX);
    EXPECT_FLOAT_EQ(cat->color.a, 0.5f);
    auto* anim = scene->FindObject("Cat")->GetComponent<Animator>();
    EXPECT_TRUE(anim->HasState("AreaUnlock"));
    EXPECT_TRUE(anim->HasState("Pulse"));
    EXPECT_EQ(scene->FindObject("Overlay")->GetComponent<SpriteRenderer>()->maskInteraction,
              SpriteMaskInteraction::VisibleOutsideMask);
    // The shape comes from the sprite key, so a mask loaded from a file knows its outline without
    // a further field.
    EXPECT_EQ(scene->FindObject("Hole")->GetComponent<SpriteMask>()->sprite.shape,
              SpriteShape::Circle);
    // This object is inactive in the file, yet it must be found and its component fully loaded.
    auto* fx = scene->FindObject("Confetti")->GetComponent<ParticleSystem>();
    EXPECT_EQ(fx->burstCount, 12);
    ASSERT_EQ(fx->sprites.size(), 1u);
    // A colour written with six hex digits gets full alpha: "#00ff00" becomes (0, 1, 0, 1).
    EXPECT_EQ(fx->colors[1], (Color{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(Camera::main()->orthographicSize, 7);

    // Saved by key, so a round trip gives the same sprite.
    serialize::Json saved = serialize::SaveSceneJson(*scene);
    // The quotes are part of the search, so the key must be saved as a complete JSON string.
    EXPECT_NE(saved.dump().find("\"emoji:1F431\""), std::string::npos);
}

struct BadCase {
    const char* component;
    const char* fragment;
};

// The parameter comes from WithParamInterface because RenderSceneFile already derives from gtest's
// Test class; TestWithParam would add a second Test base.
class RenderSceneFileErrors : public RenderSceneFile,
                              public ::testing::WithParamInterface<BadCase> {};

TEST_P(RenderSceneFileErrors, NameTheFieldAndWhatWasExpected) {
    std::string error;
    // The broken component is wrapped in an otherwise correct scene with a single object. Each
    // table entry must itself be a complete JSON object, so that the failure comes from its
    // contents and not from the JSON syntax.
    std::string text = std::string(R"({"objects": [{"id": "a", "name": "A", "components": [)") +
                       GetParam().component + "]}]}";
    EXPECT_FALSE(Load(text, error));
    EXPECT_NE(error.find(GetParam().fragment), std::string::npos) << error;
    EXPECT_EQ(scene->FindObject("A"), nullptr);  // nothing half built
}

// Each fragment is a part of the message that helps fix the file. For the unknown enum value
// "Sometimes" that is a name that would have been accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, RenderSceneFileErrors,
    ::testing::Values(
        BadCase{R"({"type": "SpriteRenderer", "sprite": "emoji:ZZZ"})", "hexadecimal"},
        BadCase{R"({"type": "SpriteRenderer", "sprite": "shape:blob"})", "unknown shape"},
        BadCase{R"({"type": "SpriteRenderer", "sprite": 5})", "sprite key"},
        BadCase{R"({"type": "SpriteRenderer", "maskInteraction": "Sometimes"})",
                "VisibleOutsideMask"},
        BadCase{R"({"type": "Animator", "states": [{"name": "X", "clip": "NoClip"}]})",
                "clip is registered"},
        BadCase{R"({"type": "SpriteMask", "sprite": "nope.png"})", "no such PNG"}));

}  // namespace
}  // namespace peekaro::testing
