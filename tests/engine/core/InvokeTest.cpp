/*
 * Exercises delayed calls on a component: single ones from Invoke, repeating ones from
 * InvokeRepeating, and how they end, by name, all together or when the component is disabled. The
 * tests register lambdas on one host, step the engine with Frames, then compare counters or flags.
 * Expected counts rest on a step of 1/60 s, so a delay of 0.1 s is 6 frames.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

namespace peekaro::testing {
namespace {

class DelayedCalls : public EngineTest {
  protected:
    struct Host : Component {
        const char* TypeName() const override { return "Host"; }
    };
    Host* host = scene->CreateObject("Host")->AddComponent<Host>();

    // Frames until `flag` turns true, at most `limit` (then -1).
    int FramesUntil(const bool& flag, int limit = 200) {
        // Steps before it looks, so the smallest result is 1 even for a flag that is already true.
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (flag) return i;
        }
        return -1;
    }
};

TEST_F(DelayedCalls, InvokeFiresAfterGameTime) {
    // Delays run on game time: 0.5 s at scale 0.5 gains 0.5/60 s a frame and needs 60 frames, and
    // at scale 0 it never comes due. Zero and negative delays wait for the next frame instead of
    // firing inside Invoke.
    struct Case {
        float seconds;
        float timeScale;
        int frames;
    } cases[] = {{0.5f, 1, 30}, {0.1f, 1, 6},     {0, 1, 1},
                 {-1, 1, 1},    {0.5f, 0.5f, 60}, {0.5f, 0, -1}};
    for (auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.seconds << "s at scale " << c.timeScale);
        Time::SetTimeScale(c.timeScale);
        bool fired = false;
        host->Invoke(
            "go", [&] { fired = true; }, c.seconds);
        EXPECT_TRUE(host->IsInvoking("go"));
        EXPECT_EQ(FramesUntil(fired, 100), c.frames);
        if (fired) {
            EXPECT_FALSE(host->IsInvoking("go"));
        }
        // At scale 0 the call is still pending and refers to this pass's `fired`; left alone, it
        // would fire in a later pass on a variable that is gone.
        host->CancelInvoke();
        Time::SetTimeScale(1);
    }
}

TEST_F(DelayedCalls, InvokeRepeatingAndCancelByName) {
    int ticks = 0, other = 0;
    host->InvokeRepeating(
        "tick", [&] { ++ticks; }, 0.1f, 0.25f);
    host->Invoke(
        "other", [&] { ++other; }, 1.0f);
    Frames(6);  // 0.1 s
    EXPECT_EQ(ticks, 1);
    Frames(15);  // 0.35 s
    EXPECT_EQ(ticks, 2);
    // Ticks fall due at 0.1, 0.35, 0.6 and 0.85 s, and 6 + 15 + 30 = 51 frames are exactly 0.85 s.
    Frames(30);  // 0.85 s
    EXPECT_EQ(ticks, 4);
    host->CancelInvoke("tick");
    EXPECT_FALSE(host->IsInvoking("tick"));
    EXPECT_TRUE(host->IsInvoking("other"));
    EXPECT_TRUE(host->IsInvoking());
    Frames(60);
    EXPECT_EQ(ticks, 4);
    EXPECT_EQ(other, 1);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(DelayedCalls, RepeatingCallCanCancelItselfAndBadRatesAreRefused) {
    log::Capture capture;
    int ticks = 0;
    host->InvokeRepeating(
        "tick",
        [&] {
            // Cancels the call that is running at this moment, at its third tick, about 0.2 s in.
            if (++ticks == 3) host->CancelInvoke("tick");
        },
        0, 0.1f);
    Frames(60);
    EXPECT_EQ(ticks, 3);
    host->InvokeRepeating(
        "bad", [] {}, 0, 0);
    EXPECT_FALSE(host->IsInvoking("bad"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "needs a rate above 0"));
}

TEST_F(DelayedCalls, StopWithTheOwner) {
    bool fired = false;
    host->Invoke(
        "go", [&] { fired = true; }, 0.1f);
    host->SetEnabled(false);
    EXPECT_FALSE(host->IsInvoking());
    // Enabling again does not bring back the calls that disabling dropped.
    host->SetEnabled(true);
    EXPECT_EQ(FramesUntil(fired, 30), -1);
    log::Capture capture;
    host->SetEnabled(false);
    host->Invoke(
        "late", [&] { fired = true; }, 0);
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "is ignored"));
}

TEST_F(DelayedCalls, SameNameTwiceFiresBothAndCancelStopsBoth) {
    int n = 0;
    host->Invoke(
        "x", [&] { ++n; }, 0.1f);
    host->Invoke(
        "x", [&] { ++n; }, 0.2f);
    Frames(30);
    EXPECT_EQ(n, 2);
    host->Invoke(
        "x", [&] { ++n; }, 0.1f);
    host->Invoke(
        "x", [&] { ++n; }, 0.2f);
    host->CancelInvoke("x");
    Frames(30);
    EXPECT_EQ(n, 2);
}

}  // namespace
}  // namespace peekaro::testing
