/*
 * Checks that the static SceneRegistry keeps one builder per name: a second registration replaces
 * the first and logs a warning. Names are listed sorted and without repeats.
 */
#include "engine/core/SceneRegistry.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

TEST(SceneRegistry, TheLaterOfTwoBuildersWinsWithAWarning) {
    int used = 0;
    SceneRegistry::RegisterBuilder("Twice", [&](Scene&) { used = 1; });
    log::Capture capture;
    SceneRegistry::RegisterBuilder("Twice", [&](Scene&) { used = 2; });
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "scene builder \"Twice\" registered twice"));

    const SceneBuilder* builder = SceneRegistry::Find("Twice");
    ASSERT_NE(builder, nullptr);
    // Gives the builder a scene to work on; `used` then tells which of the two ran.
    Engine engine;
    (*builder)(*engine.scenes().CreateScene("Scratch"));
    EXPECT_EQ(used, 2);

    auto names = SceneRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Twice"), 1);
    // The registry outlives the test, and the stored lambdas refer to its local `used`.
    SceneRegistry::Unregister("Twice");
    EXPECT_EQ(SceneRegistry::Find("Twice"), nullptr);
    EXPECT_EQ(SceneRegistry::Find("twice"), nullptr);
}

}  // namespace
}  // namespace peekaro
