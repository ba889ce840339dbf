/*
 * Tests the tween functions and the Tween handles they return, from plain moves to loops, delays,
 * kills and callbacks. A test creates a tween, adjusts it through chained setters, lets the engine
 * step it and reads the target's value. Frames last 1/60 s, so a linear one-second tween is half
 * done after 30. Several tests reach into the running set from callbacks or destroy a target or
 * the engine, as a handle may outlive what it refers to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/tween/Tween.h"

namespace peekaro {
namespace {

using testing::Swatch;
using testing::TweenFixture;

class TweenTest : public TweenFixture {};

TEST_F(TweenTest, MovesToTheEndOverItsDurationAndCompletes) {
    Transform* t = Make()->transform();
    t->SetPosition({1, 2, 0});
    Tween tw = tween::Move(t, {5, 10, 0}, 1.0f).SetEase(Ease::Linear);
    // Half way from (1, 2) to (5, 10) is (3, 6). The second half ends exactly on the target, and
    // the finished tween is killed by default.
    Frames(30);
    EXPECT_NEAR(t->position().x, 3, 1e-3);
    EXPECT_NEAR(t->position().y, 6, 1e-3);
    EXPECT_TRUE(tw.IsPlaying());
    Frames(30);
    EXPECT_EQ(t->position(), Vec3(5, 10, 0));
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    Transform* t = Make()->transform();
    tween::MoveX(t, 100, 1.0f);
    Frames(15);  // a quarter: OutQuad gives 0.4375
    EXPECT_NEAR(t->position().x, 43.75f, 0.01f);
}

TEST_F(TweenTest, EachKindDrivesItsOwnValue) {
    SceneObject* o = Make();
    auto* swatch = o->AddComponent<Swatch>();
    Transform* t = o->transform();
    SceneObject* ui = scene->CreateObject<RectTransform>("panel");
    auto* rect = static_cast<RectTransform*>(ui->transform());
    SceneObject* parent = Make("parent");
    SceneObject* child = Make("child");
    child->transform()->SetParent(parent->transform(), false);
    parent->transform()->SetPosition({10, 0, 0});
    float value = 0;

    // Every tween here lasts 0.5 s, so the single run of 30 frames below finishes them together.
    // The default ease does not matter, since only end values are compared.
    tween::Scale(t, 3.0f, 0.5f);
    tween::Fade(o, 0.25f, 0.5f);
    tween::Fill(swatch, 0.5f, 0.5f);
    tween::AnchorPos(rect, {200, -40}, 0.5f);
    tween::AnchorPosY(rect, 99, 0.5f);  // made later, so it wins on y
    tween::LocalMove(child->transform(), {1, 1, 0}, 0.5f);
    // Drives y alone, so the parent keeps its x of 10. The child's local move ends at x 1, which
    // puts it at 10 + 1 = 11 in the world.
    tween::MoveY(parent->transform(), 7, 0.5f);
    tween::Float(o, 2, 4, 0.5f, [&](float v) { value = v; });
    Frames(30);

    EXPECT_EQ(t->localScale(), Vec3(3, 3, 3));
    EXPECT_FLOAT_EQ(swatch->color.a, 0.25f);
    EXPECT_FLOAT_EQ(swatch->color.r, 1);
    EXPECT_FLOAT_EQ(swatch->fill, 0.5f);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(200, 99));
    EXPECT_EQ(child->transform()->localPosition(), Vec3(1, 1, 0));
    EXPECT_EQ(parent->transform()->position(), Vec3(10, 7, 0));
    EXPECT_NEAR(child->transform()->position().x, 11, 1e-4);
    EXPECT_FLOAT_EQ(value, 4);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, ColourTweensEveryChannel) {
    auto* swatch = Make()->AddComponent<Swatch>();
    swatch->color = {1, 1, 1, 1};
    // Half way, r goes from 1 to 0.5, g from 1 towards 0.5 reaches 0.75, b has nowhere to go and
    // stays 1, and a is 0.5.
    tween::Color(swatch, {0, 0.5f, 1, 0}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(swatch->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(swatch->color.g, 0.75f, 1e-4);
    EXPECT_NEAR(swatch->color.b, 1, 1e-4);
    EXPECT_NEAR(swatch->color.a, 0.5f, 1e-4);
}

TEST_F(TweenTest, RotateTakesTheShortWayUnlessAskedOtherwise) {
    Transform* a = Make("a")->transform();
    Transform* b = Make("b")->transform();
    a->SetEulerAngles({0, 0, 350});
    b->SetEulerAngles({0, 0, 0});
    // From 350 to 10 the short way is 20 degrees forward, so the middle is 360, read back as 0.
    tween::Rotate(a, {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    tween::Rotate(b, {0, 0, 360}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(a->rotation().EulerZ(), 0, 0.05f);              // through 360, not back through 180
    // The half turn may be reported as 180 or -180, which are the same angle, hence the abs.
    EXPECT_NEAR(std::abs(b->rotation().EulerZ()), 180, 0.05f);  // half of a full turn
    Frames(30);
    EXPECT_NEAR(a->rotation().EulerZ(), 10, 0.05f);
    EXPECT_NEAR(b->rotation().EulerZ(), 0, 0.05f);
}

// x of a Linear MoveX from 0 to 10 over 1 s, at the end of a given frame.
struct LoopCase {
    // Counts passes over the distance, the first one included; -1 repeats without end.
    int loops;
    LoopType type;
    Ease ease;
    int frame;
    float x;
    // False once the last loop has finished, as the tween is then killed by default.
    bool active;
};

TEST_F(TweenTest, LoopsGoRoundOrBackAndForth) {
    // Frame 75 is 0.25 s into the second loop. Yoyo reads the curve there at 0.75: linear gives
    // 7.5, and OutQuad gives 1 - 0.25 * 0.25 = 0.9375, so 9.375. Restart reads it at 0.25 and
    // gives 2.5. Frame 6045 is 100.75 s: after 100 loops the yoyo is going forward again, at 7.5.
    const LoopCase cases[] = {
        {2, LoopType::Yoyo, Ease::Linear, 30, 5, true},
        {2, LoopType::Yoyo, Ease::Linear, 60, 10, true},
        {2, LoopType::Yoyo, Ease::Linear, 75, 7.5f, true},  // on the way back
        {2, LoopType::Yoyo, Ease::Linear, 120, 0, false},   // there and back: ends at the start
        {3, LoopType::Yoyo, Ease::Linear, 180, 10, false},
        {2, LoopType::Yoyo, Ease::OutQuad, 75, 9.375f, true},  // the curve runs backwards
        {3, LoopType::Restart, Ease::Linear, 75, 2.5f, true},
        {3, LoopType::Restart, Ease::Linear, 180, 10, false},
        {-1, LoopType::Yoyo, Ease::Linear, 150, 5, true},
        {-1, LoopType::Yoyo, Ease::Linear, 195, 7.5f, true},
        {-1, LoopType::Yoyo, Ease::Linear, 6045, 7.5f, true},  // still exact after 100 loops
        {-1, LoopType::Restart, Ease::Linear, 6015, 2.5f, true},
    };
    for (const auto& c : cases) {
        Transform* t = Make()->transform();
        Tween tw = tween::MoveX(t, 10, 1.0f).SetEase(c.ease).SetLoops(c.loops, c.type);
        Frames(c.frame);
        EXPECT_NEAR(t->position().x, c.x, 1e-3)
            << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " frame "
            << c.frame;
        EXPECT_EQ(tw.IsActive(), c.active) << "loops " << c.loops << " frame " << c.frame;
        // Removes the endless and unfinished tweens, so that they don't keep running through the
        // later cases.
        tween::KillAll();
    }
}

TEST_F(TweenTest, CallbacksComeInOrderAndOnUpdateSeesTheAppliedValue) {
    Transform* t = Make()->transform();
    std::vector<std::string> log;
    std::vector<float> seen;
    tween::MoveX(t, 10, 0.1f)
        .SetDelay(0.2f)
        .OnStart([&] { log.push_back("start"); })
        .OnUpdate([&] {
            log.push_back("update");
            seen.push_back(t->position().x);
        })
        .OnComplete([&] {
            log.push_back("complete");
            seen.push_back(t->position().x);
        });
    // 11 frames are about 0.183 s, just short of the 0.2 s delay. The 30 that follow cover the
    // rest of it and the 0.1 s move.
    Frames(11);
    EXPECT_TRUE(log.empty()) << "nothing before the delay has passed";
    Frames(30);
    // Stops here if there are fewer than a start, two updates and a complete, since the reads from
    // the end of `seen` below need those entries.
    ASSERT_GE(log.size(), 4u);
    EXPECT_EQ(log.front(), "start");
    EXPECT_EQ(log.back(), "complete");
    EXPECT_EQ(std::count(log.begin(), log.end(), "start"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete"), 1);
    // With one start and one complete counted, everything else in the log has to be an update.
    EXPECT_EQ(std::count(log.begin(), log.end(), "update"), static_cast<long>(log.size()) - 2);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GE(seen[i], seen[i - 1]);
    EXPECT_FLOAT_EQ(seen.back(), 10);
    // The very last entry was pushed by OnComplete, so the one before it belongs to the final
    // OnUpdate.
    EXPECT_FLOAT_EQ(seen[seen.size() - 2], 10) << "the last update sees the end value";
}

TEST_F(TweenTest, EndlessTweensNeverCompleteOnTheirOwn) {
    Transform* t = Make()->transform();
    int completes = 0;
    Tween tw = tween::MoveX(t, 1, 0.1f).SetLoops(-1).OnComplete([&] { ++completes; });
    // 2 s are about 20 loops of 0.1 s, and none of them counts as completing the tween.
    Frames(120);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tw.IsPlaying());
    // Killing with true first jumps to the end value and raises OnComplete, which is how an
    // endless tween can complete at all.
    tw.Kill(true);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(t->position().x, 1);
    EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndOnItsFirstStep) {
    Transform* t = Make()->transform();
    bool done = false;
    // Creating the tween changes nothing yet, even with no duration; the value is applied and
    // OnComplete raised by the next engine step.
    tween::Move(t, {4, 4, 4}, 0).OnComplete([&] { done = true; });
    EXPECT_EQ(t->position(), Vec3(0, 0, 0));
    Frames(1);
    EXPECT_EQ(t->position(), Vec3(4, 4, 4));
    EXPECT_TRUE(done);
}

TEST_F(TweenTest, StartValueIsTakenWhenTheDelayHasPassed) {
    Transform* t = Make()->transform();
    tween::MoveX(t, 10, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(20);
    EXPECT_FLOAT_EQ(t->position().x, 0) << "untouched during the delay";
    t->SetPosition({4, 0, 0});
    // 10 frames finish the 30-frame delay and 30 are half the duration. The start is the 4 set
    // meanwhile, so x is 4 + 6 / 2 = 7.
    Frames(10 + 30);
    EXPECT_NEAR(t->position().x, 7, 1e-3);  // halfway from 4, not from 0
}

TEST_F(TweenTest, RelativeAndFromSettings) {
    Transform* a = Make("a")->transform();
    Transform* b = Make("b")->transform();
    a->SetPosition({3, 0, 0});
    // Relative adds the value to the start, 3 + 2 = 5. The other tween ignores b's own position
    // and goes from 20 to 10, so it is at 15 half way.
    tween::MoveX(a, 2, 0.5f).SetRelative();
    tween::MoveX(b, 10, 1.0f).SetFrom(20.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_FLOAT_EQ(a->position().x, 5);
    EXPECT_NEAR(b->position().x, 15, 1e-3);
}

struct KillCase {
    // Passed to Kill: false leaves x at the 5 it has reached, true jumps it to 10 and raises the
    // OnComplete of both transform tweens.
    bool complete;
    float expectedX;
    int completes;
};

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    for (const KillCase c : {KillCase{false, 5, 0}, KillCase{true, 10, 2}}) {
        SceneObject* a = Make("a");
        auto* swatch = a->AddComponent<Swatch>();
        Transform* other = Make("b")->transform();
        int completes = 0;
        tween::MoveX(a->transform(), 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] {
            ++completes;
        });
        tween::Scale(a->transform(), 2.0f, 1.0f).OnComplete([&] { ++completes; });
        tween::Fade(swatch, 0, 1.0f);
        Tween untouched = tween::MoveX(other, 10, 1.0f);
        Frames(30);

        // Matches the move and the scale, which were made on the Transform. The fade was made on
        // the Swatch, so it is not counted here.
        EXPECT_EQ(tween::Kill(a->transform(), c.complete), 2);
        EXPECT_NEAR(a->transform()->position().x, c.expectedX, 1e-3) << c.complete;
        EXPECT_EQ(completes, c.completes);
        EXPECT_TRUE(tween::IsTweening(swatch)) << "the fade is the colour target's";
        EXPECT_EQ(tween::Kill(a, c.complete), 1) << "the object takes its components' tweens";
        // Alpha is about 0.25 after half a second of OutQuad, so it is 0 only if the kill
        // completed the fade.
        EXPECT_EQ(swatch->color.a == 0, c.complete);
        EXPECT_TRUE(untouched.IsPlaying());
        EXPECT_EQ(tween::ActiveCount(), 1);
        Frames(30);
        EXPECT_NEAR(a->transform()->position().x, c.expectedX, 1e-3) << "nothing moves it now";
        EXPECT_EQ(tween::Kill(nullptr), 0);
        tween::KillAll();
    }
}

TEST_F(TweenTest, DestroyedTargetIsDroppedQuietly) {
    SceneObject* o = Make();
    auto* swatch = o->AddComponent<Swatch>();
    int calls = 0;
    Tween move = tween::MoveX(o->transform(), 10, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    Tween fade = tween::Fade(swatch, 0, 1.0f).OnComplete([&] { ++calls; });
    float floatValue = 0;
    Tween owned = tween::Float(o, 0, 1, 1.0f, [&](float v) { floatValue = v; });
    Frames(10);
    // Taken before the object goes, as the callbacks write to these locals and not to the object.
    // Comparing afterwards shows whether any ran on.
    const int callsBefore = calls;
    const float valueBefore = floatValue;
    Destroy(o);
    log::Capture capture;
    Frames(1);
    EXPECT_FALSE(move.IsActive()) << "over as soon as the target is gone";
    Frames(60);  // under the address sanitizer, any touch of the freed object would show
    EXPECT_LE(calls, callsBefore + 1) << "at most the update of the frame the object died in";
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(owned.IsActive());
    // Leaves room for one more step: at this point of the curve a frame adds about 0.03, while a
    // tween that ran on would reach 1.
    EXPECT_LE(floatValue, valueBefore + 0.1f);
    EXPECT_EQ(tween::ActiveCount(), 0);
    EXPECT_TRUE(capture.Lines().empty());
    move.SetEase(Ease::Linear).Kill(true);  // handles stay harmless
}

TEST_F(TweenTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
    Transform* game = Make("game")->transform();
    Transform* real = Make("real")->transform();
    tween::MoveX(game, 10, 1.0f).SetEase(Ease::Linear);
    tween::MoveX(real, 10, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // Both stand at 2.5 here. During the freeze only the real-time one moves on, to 7.5. At scale
    // 2 the next 15 frames count as 30 for the game-time one, 2.5 + 5 = 7.5, and as 15 for the
    // other, which finishes.
    Frames(15);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_NEAR(game->position().x, 2.5f, 1e-3);
    EXPECT_NEAR(real->position().x, 7.5f, 1e-3);
    Time::SetTimeScale(2);
    Frames(15);
    EXPECT_NEAR(game->position().x, 7.5f, 1e-3);
    EXPECT_FLOAT_EQ(real->position().x, 10);
}

TEST_F(TweenTest, PausePlayRestartAndRewind) {
    Transform* t = Make()->transform();
    // Without this the tween would be gone once complete, and the Restart further down would have
    // nothing to act on.
    Tween tw = tween::MoveX(t, 10, 1.0f).SetEase(Ease::Linear).SetAutoKill(false);
    Frames(30);
    tw.Pause();
    EXPECT_FALSE(tw.IsPlaying());
    Frames(30);
    EXPECT_NEAR(t->position().x, 5, 1e-3);
    tw.Play();
    // The paused frames don't count: 30 before the pause and 30 after it make up the full second.
    Frames(30);
    EXPECT_FLOAT_EQ(t->position().x, 10);
    EXPECT_TRUE(tw.IsComplete()) << "kept: auto-kill is off";
    EXPECT_FALSE(tw.IsPlaying());
    tw.Restart();
    EXPECT_FLOAT_EQ(t->position().x, 0) << "back at the start value at once";
    Frames(15);
    EXPECT_NEAR(t->position().x, 2.5f, 1e-3);
    // Unlike Restart, Rewind returns to the start and stays paused, so the 10 frames leave x at 0.
    tw.Rewind();
    Frames(10);
    EXPECT_FLOAT_EQ(t->position().x, 0);
    EXPECT_FALSE(tw.IsPlaying());
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextStep) {
    Transform* a = Make("a")->transform();
    Transform* b = Make("b")->transform();
    Tween second;
    tween::MoveX(a, 1, 0.5f).OnComplete([&] {
        second = tween::MoveX(b, 60, 1.0f).SetEase(Ease::Linear);
    });
    // The first tween completes in the last of these frames. The one made in its callback is
    // active but has not been stepped, so b is still at 0; a single further frame moves it 60 / 60
    // = 1.
    Frames(30);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(b->position().x, 0);
    Frames(1);
    EXPECT_NEAR(b->position().x, 1, 1e-3);
}

TEST_F(TweenTest, KillingFromInsideCallbacksIsSafe) {
    Transform* t = Make()->transform();
    Tween other = tween::MoveY(t, 10, 1.0f);
    // Declared ahead of the tween so that the callback can refer to it. The callback first runs in
    // a step, when the assignment below has long been made.
    Tween self;
    int updates = 0;
    bool completed = false;
    self = tween::MoveX(t, 10, 1.0f)
               .OnUpdate([&] {
                   ++updates;
                   other.Kill();
                   self.Kill();
                   self.OnUpdate([] {});  // on a dead handle: nothing happens
               })
               .OnComplete([&] { completed = true; });
    // Made last on purpose: its completing kill takes in whatever is still alive on `t`. By then
    // `self` has killed itself and `other`, so their OnComplete can't be raised, and just the z
    // move is completed.
    Tween completer = tween::MoveZ(t, 5, 1.0f).OnUpdate([&] { tween::Kill(t, true); });
    Frames(5);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(other.IsActive());
    EXPECT_FALSE(completer.IsActive());
    EXPECT_FALSE(completed) << "killed before the completing kill ran";
    EXPECT_FLOAT_EQ(t->position().z, 5) << "the completing kill jumped to the end";
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenTest, RestartFromOnCompleteKeepsItGoing) {
    Transform* t = Make()->transform();
    int completes = 0;
    Tween tw;
    tw = tween::MoveX(t, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        // The first two completions restart the tween from inside its own callback, which has to
        // prevent the automatic kill. The third does not, so the tween ends.
        if (++completes < 3) tw.Restart();
    });
    // Three runs of 30 frames and 5 to spare; a wrongly started fourth run would still be active
    // at the end.
    Frames(30 * 3 + 5);
    EXPECT_EQ(completes, 3);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FLOAT_EQ(t->position().x, 10);
}

TEST_F(TweenTest, NullTargetsAreRefusedWithAWarning) {
    log::Capture capture;
    // A refused tween still gives back a handle, an inactive one, so the chained setter needs no
    // check.
    Tween tw = tween::Move(nullptr, {1, 1, 0}, 1.0f).SetEase(Ease::Linear);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(tween::Fade(Make("bare"), 0, 1.0f).IsActive());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "tween::Move"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "\"bare\" has no colour"));
    EXPECT_EQ(tween::ActiveCount(), 0);
}

// A plain TEST without the fixture, because the fixture's engine would live until the end of the
// test. Here the inner block destroys the engine while `kept` survives it; afterwards the handle
// must report inactive and accept calls without effect.
TEST(TweenHandle, StaysHarmlessAfterItsEngineIsGone) {
    Tween kept;
    {
        Engine engine;
        Scene* s = engine.scenes().CreateScene("Short");
        kept = tween::MoveX(s->CreateObject("o")->transform(), 1, 1.0f);
        engine.Step(1.0f / 60.0f);
        EXPECT_TRUE(kept.IsPlaying());
    }
    EXPECT_FALSE(kept.IsActive());
    kept.SetEase(Ease::Linear).Kill(true);
}

}  // namespace
}  // namespace peekaro
