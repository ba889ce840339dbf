/*
 * Checks the lifetime of engine systems and the reset of global time. A system is created on first
 * request and then shared within its engine, and at shutdown the scenes go first, followed by the
 * systems in reverse order of creation. Events are written to one list so the exact order can be
 * compared.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"

namespace peekaro::testing {
namespace {

// Systems are created by type with no arguments, so they reach the list through this global. It
// must be set before the first system is created and stay valid until the engine is gone.
Calls* gSystemCalls = nullptr;

struct Physics : EngineSystem {
    Physics() { gSystemCalls->push_back("Physics created"); }
    ~Physics() override { gSystemCalls->push_back("Physics destroyed"); }
    int bodies = 0;
};

// Uses Physics, so it creates it first and must go before it.
struct Tweens : EngineSystem {
    Tweens() : physics(Engine::Current().System<Physics>()) {
        gSystemCalls->push_back("Tweens created");
    }
    ~Tweens() override { gSystemCalls->push_back("Tweens destroyed"); }
    // Stays valid in the destructor, because Physics was created earlier and is therefore
    // destroyed later.
    Physics& physics;
};

struct Body : Component {
    void OnEnable() override { ++Engine::Current().System<Physics>().bodies; }
    void OnDestroy() override {
        // FindSystem only looks, whereas System would create a missing Physics during shutdown.
        gSystemCalls->push_back(Engine::Current().FindSystem<Physics>() ? "body sees physics"
                                                                        : "body sees nothing");
    }
};

TEST(EngineSystems, PerEngineSingletonsGoInReverseCreationOrderAfterTheScenes) {
    Calls calls;
    gSystemCalls = &calls;
    {
        Engine engine;
        EXPECT_EQ(&Engine::Current(), &engine);
        EXPECT_EQ(engine.FindSystem<Physics>(), nullptr);
        Tweens& tweens = engine.System<Tweens>();
        EXPECT_EQ(&tweens, &engine.System<Tweens>());
        EXPECT_EQ(&tweens.physics, engine.FindSystem<Physics>());
        engine.scenes().CreateScene("S")->CreateObject("B")->AddComponent<Body>();
        EXPECT_EQ(tweens.physics.bodies, 1);
    }
    EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
    EXPECT_EQ(calls, (Calls{"Physics created", "Tweens created", "body sees physics",
                            "Tweens destroyed", "Physics destroyed"}));
    gSystemCalls = nullptr;
}

TEST(EngineTime, ANewEngineResetsTimeAndStepsAdvanceIt) {
    {
        // Leaves a changed time scale and ten frames behind, so the zeros below prove the reset.
        Engine first;
        Time::SetTimeScale(0.5f);
        first.RunFrames(10);
    }
    Engine engine;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    // 60 default frames add up to 1 s.
    engine.RunFrames(60);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    Time::SetTimeScale(0.5f);
    // At half scale, 0.1 s of real time adds 0.05 s of game time, giving totals of 1.1 s unscaled
    // and 1.05 s scaled.
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    EXPECT_NEAR(Time::unscaledTime(), 1.1f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.05f, 1e-4f);
}

}  // namespace
}  // namespace peekaro::testing
