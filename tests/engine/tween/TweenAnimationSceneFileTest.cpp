// TweenAnimation as scene files use it: fields by name, enums by member, bindings to its
// operations and from its events.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TweenFixture.h"
#include "engine/serialize/SceneFile.h"
#include "engine/tween/TweenAnimation.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Runs whole scene files through the engine's own loader. Each Load gets a new file and scene
// name, so one test can load several scenes into the same engine.
class TweenAnimationSceneFileTest : public testing::TweenFixture {
  protected:
    // Loads `text` from a scene file through the build list, as the game loads its scenes.
    Scene* Load(const std::string& text, std::string* error) {
        const std::string path = dir.str() + "/anim" + std::to_string(++files) + ".json";
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the loader opens the file.
        std::ofstream(path) << text;
        const std::string name = "Anim" + std::to_string(files);
        engine.scenes().AddToBuildList({name, path, nullptr});
        return engine.scenes().LoadSceneNow(name, LoadSceneMode::Additive, error);
    }

    peekaro::testing::TempDir dir;
    int files = 0;
};

TEST_F(TweenAnimationSceneFileTest, FieldsEnumsAndBindingsChainTwoAnimations) {
    // The binding in "first" names "second", which comes later in the list, so bindings can only
    // be resolved once both objects exist. The two ids differ in purpose: the object's "second" is
    // what bindings refer to, the component's "grow" is a field of the animation.
    const std::string text = R"({"objects": [
        {"id": "first", "name": "First", "transform": {"position": [0, 0, 0]},
         "components": [{"type": "TweenAnimation", "animationType": "Move", "endValue": [6, 0, 0],
                         "duration": 0.5, "ease": "Linear", "loops": 2, "loopType": "Yoyo",
                         "onComplete": [{"target": "second", "component": "TweenAnimation",
                                         "call": "Play"}]}]},
        {"id": "second", "name": "Second",
         "components": [{"type": "TweenAnimation", "animationType": "Scale",
                         "endValue": [2, 2, 2], "duration": 1, "delay": 0.25,
                         "ease": "InOutBack", "isRelative": true, "isIndependentUpdate": true,
                         "autoPlay": false, "autoKill": false, "id": "grow"}]}
    ]})";
    std::string error;
    Scene* s = Load(text, &error);
    ASSERT_NE(s, nullptr) << error;
    ASSERT_TRUE(error.empty()) << error;
    SceneObject* first = s->FindObject("First");
    SceneObject* second = s->FindObject("Second");
    ASSERT_TRUE(first && second);
    auto* grow = second->GetComponent<TweenAnimation>();
    ASSERT_NE(grow, nullptr);
    EXPECT_EQ(grow->animationType, TweenAnimationType::Scale);
    EXPECT_EQ(grow->ease, Ease::InOutBack);
    EXPECT_FLOAT_EQ(grow->delay, 0.25f);
    EXPECT_TRUE(grow->isRelative);
    EXPECT_TRUE(grow->isIndependentUpdate);
    EXPECT_FALSE(grow->autoKill);
    EXPECT_EQ(grow->id, "grow");

    // 30 frames are 0.5 s, one of the two loops: x has reached 6 and turns round there.
    Frames(30);
    EXPECT_NEAR(first->transform()->position().x, 6, 1e-3) << "autoPlay ran after the build";
    EXPECT_FALSE(grow->IsPlaying());
    // The second loop brings x back to 0 at 1 s, which completes the tween and raises the
    // onComplete that calls Play on the other object.
    Frames(30);
    EXPECT_NEAR(first->transform()->position().x, 0, 1e-3) << "there and back";
    EXPECT_TRUE(grow->IsPlaying()) << "started by the onComplete binding";
    // 15 frames use up the 0.25 s delay and 60 cover the 1 s duration. The run was made inside a
    // callback, so its time counts from the next frame.
    Frames(15 + 60);
    EXPECT_EQ(second->transform()->localScale(), Vec3(3, 3, 3)) << "relative: 1 + 2";
    EXPECT_TRUE(grow->tween().IsComplete()) << "kept: autoKill is off";
}

TEST_F(TweenAnimationSceneFileTest, BadValuesFailTheLoadWithThePath) {
    struct Case {
        const char* component;
        const char* expectInError;
    } cases[] = {
        {R"({"type": "TweenAnimation", "ease": "OutWobble"})", "components[0].ease"},
        {R"({"type": "TweenAnimation", "loopType": 3})", "components[0].loopType"},
        {R"({"type": "TweenAnimation", "animationType": "Spin"})", "got \"Spin\""},
        {R"({"type": "TweenAnimation", "duration": "long"})", "duration: expected a number"},
    };
    // One bad value per case: an unknown enum name, a number for an enum, another unknown name and
    // text for a number. The expected fragments cover both the path to the field and the wording.
    for (const auto& c : cases) {
        const std::string text =
            std::string(R"({"objects": [{"id": "a", "name": "A", "components": [)") + c.component +
            "]}]}";
        std::string error;
        EXPECT_EQ(Load(text, &error), nullptr) << c.component;
        EXPECT_NE(error.find(".json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expectInError), std::string::npos) << error;
        // autoPlay is on by default, so an object left over from the failed load could have
        // started a tween.
        EXPECT_EQ(tween::ActiveCount(), 0);
    }
}

}  // namespace
}  // namespace peekaro
