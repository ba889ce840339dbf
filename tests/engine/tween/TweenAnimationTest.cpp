/*
 * Exercises the TweenAnimation component directly: playing on enable, the Play, Pause, Restart,
 * Stop and Rewind controls, target lookup and the calls that go by id. The tests fill the fields
 * while the object is inactive, activate it, run frames of 1/60 s and compare the object's values.
 * With the helper's linear one-second setup, 30 frames are half the way, and the expected numbers
 * follow from that.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/RectTransform.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenAnimation.h"

namespace peekaro {
namespace {

using testing::Swatch;

class TweenAnimationTest : public testing::TweenFixture {
  protected:
    // Configured while the object is inactive, as a scene file fills fields before enabling.
    TweenAnimation* MakeAnimation(SceneObject* o, TweenAnimationType type, Vec3 end,
                                  bool autoPlay = true) {
        // Enabling is what triggers autoPlay, so the object goes inactive before the component
        // exists. It is still inactive on return: the caller sets further fields and then calls
        // SetActive(true).
        o->SetActive(false);
        auto* a = o->AddComponent<TweenAnimation>();
        a->animationType = type;
        a->endValue = end;
        a->duration = 1;
        a->ease = Ease::Linear;
        a->autoPlay = autoPlay;
        return a;
    }
};

TEST_F(TweenAnimationTest, AutoPlayStartsWhenEnabledAndRaisesItsEvents) {
    SceneObject* o = Make();
    o->transform()->SetPosition({2, 0, 0});
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::Move, {12, 0, 0});
    int starts = 0, completes = 0;
    a->onStart.AddListener([&] { ++starts; });
    a->onComplete.AddListener([&] { ++completes; });
    Frames(10);
    EXPECT_FLOAT_EQ(o->transform()->position().x, 2) << "inactive: not played";
    o->SetActive(true);
    EXPECT_TRUE(a->IsPlaying());
    // Half of the way from 2 to 12 is 7. The start is the position the object had when the run
    // began, not zero.
    Frames(30);
    EXPECT_NEAR(o->transform()->position().x, 7, 1e-3);
    Frames(30);
    EXPECT_FLOAT_EQ(o->transform()->position().x, 12);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(a->tween().IsActive()) << "auto-killed";
}

TEST_F(TweenAnimationTest, WithoutAutoPlayWaitsForPlay) {
    SceneObject* o = Make();
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::Scale, {3, 3, 3}, false);
    o->SetActive(true);
    Frames(30);
    EXPECT_EQ(o->transform()->localScale(), Vec3(1, 1, 1));
    // The first Play makes the run, from scale 1 to 3, so half a second gives 2.
    a->Play();
    Frames(30);
    EXPECT_NEAR(o->transform()->localScale().x, 2, 1e-3);
    a->Pause();
    Frames(30);
    EXPECT_NEAR(o->transform()->localScale().x, 2, 1e-3);
    // After a Pause, Play resumes where the run stood: the remaining 30 frames are enough to reach
    // 3. A fresh run would only be at 2 again.
    a->Play();
    Frames(30);
    EXPECT_EQ(o->transform()->localScale(), Vec3(3, 3, 3));
}

TEST_F(TweenAnimationTest, RestartReplaysFromTheFirstStartValue) {
    SceneObject* o = Make();
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::LocalMove, {0, 8, 0});
    o->SetActive(true);
    Frames(30);
    a->Restart();
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 0) << "back at the start at once";
    // A quarter of the way from 0 to 8. Had Restart taken the current value 4 as its start, this
    // would read 5.
    Frames(15);
    EXPECT_NEAR(o->transform()->localPosition().y, 2, 1e-3);
    Frames(60);
    EXPECT_FLOAT_EQ(o->transform()->localPosition().y, 8);
    a->Restart();  // the finished tween is gone; a new run still starts from the first start
    Frames(30);
    EXPECT_NEAR(o->transform()->localPosition().y, 4, 1e-3);
}

TEST_F(TweenAnimationTest, StopLeavesTheValueAndDisablingKills) {
    SceneObject* o = Make();
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::Move, {10, 0, 0});
    o->SetActive(true);
    Frames(30);
    // Stop at half way leaves x at 5 and the tween is gone, so the next 30 frames change nothing.
    a->Stop();
    Frames(30);
    EXPECT_NEAR(o->transform()->position().x, 5, 1e-3);
    EXPECT_EQ(tween::ActiveCount(), 0);

    a->Play();
    // 15 frames from the first start, 0, give 2.5. Starting from the 5 that Stop left behind would
    // give 6.25.
    Frames(15);
    EXPECT_NEAR(o->transform()->position().x, 2.5f, 1e-3) << "a new run from the first start";
    o->SetActive(false);
    EXPECT_EQ(tween::ActiveCount(), 0);
    Frames(30);
    EXPECT_NEAR(o->transform()->position().x, 2.5f, 1e-3);
    // Enabling begins a new run from 0 again, so half a second gives 5 and not a continuation from
    // 2.5.
    o->SetActive(true);  // autoPlay plays again on enable
    Frames(30);
    EXPECT_NEAR(o->transform()->position().x, 5, 1e-3);
    Destroy(o);
    Frames(1);
    EXPECT_EQ(tween::ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, RewindGoesBackToTheStartAndHolds) {
    SceneObject* o = Make();
    auto* swatch = o->AddComponent<Swatch>();
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::Fade, {});
    a->endFloat = 0;
    a->loops = -1;
    a->loopType = LoopType::Yoyo;
    o->SetActive(true);
    // 0.75 s into the first loop, alpha has gone from 1 down to 0.25.
    Frames(45);
    EXPECT_NEAR(swatch->color.a, 0.25f, 1e-3);
    // Puts alpha back to 1 and pauses. The frames that follow would show if the endless loop were
    // still running; Play then sets off from the start.
    a->Rewind();
    Frames(20);
    EXPECT_FLOAT_EQ(swatch->color.a, 1);
    EXPECT_FALSE(a->IsPlaying());
    a->Play();
    Frames(30);
    EXPECT_NEAR(swatch->color.a, 0.5f, 1e-3);
}

TEST_F(TweenAnimationTest, RelativeDelayedRealTimeAnimationOnAnInterfaceElement) {
    SceneObject* o = scene->CreateObject<RectTransform>("button");
    auto* rect = static_cast<RectTransform*>(o->transform());
    rect->SetAnchoredPosition({100, 50});
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::AnchorPos, {0, 300, 0});
    a->isRelative = true;
    a->delay = 0.5f;
    a->isIndependentUpdate = true;
    o->SetActive(true);
    Time::SetTimeScale(0);  // a paused game: interface animations keep running
    // 30 frames pass the 0.5 s delay and 30 cover half of the run. The end is relative, so y is 50
    // + 300 / 2 = 200, and 350 when finished.
    Frames(30 + 30);
    EXPECT_NEAR(rect->anchoredPosition().x, 100, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 200, 1e-3);
    Frames(30);
    EXPECT_EQ(rect->anchoredPosition(), Vec2(100, 350));
}

TEST_F(TweenAnimationTest, ColourAndFillFindTheirTargetOnTheObject) {
    SceneObject* o = Make();
    auto* swatch = o->AddComponent<Swatch>();
    // Starts empty so that the fill has a distance to cover, from 0 to 1.
    swatch->fill = 0;
    TweenAnimation* colour = MakeAnimation(o, TweenAnimationType::Color, {});
    colour->endColor = {0, 0, 0, 1};
    // A second TweenAnimation on the same object runs on its own: after 30 frames the half-second
    // fill is done while the one-second colour is half way, at 0.5.
    auto* fill = o->AddComponent<TweenAnimation>();
    fill->animationType = TweenAnimationType::Fill;
    fill->endFloat = 1;
    fill->duration = 0.5f;
    o->SetActive(true);
    Frames(30);
    EXPECT_NEAR(swatch->color.r, 0.5f, 1e-3);
    EXPECT_FLOAT_EQ(swatch->fill, 1);
    EXPECT_TRUE(colour->IsPlaying());
}

TEST_F(TweenAnimationTest, MissingTargetsAreLoggedNotCrashed) {
    log::Capture capture;
    SceneObject* o = Make("plain");
    TweenAnimation* a = MakeAnimation(o, TweenAnimationType::AnchorPos, {1, 1, 0});
    // autoPlay tries AnchorPos on a plain Transform, which gives the first warning. The type is
    // then switched to Fill, and the object has no fill target either, so the later calls give the
    // second.
    o->SetActive(true);
    a->animationType = TweenAnimationType::Fill;
    a->Play();
    a->Restart();
    a->Rewind();
    Frames(5);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "AnchorPos needs a RectTransform"));
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "nothing to fill"));
}

TEST_F(TweenAnimationTest, AnimationsByIdAcrossTheScene) {
    SceneObject* a = Make("a");
    SceneObject* b = Make("b");
    SceneObject* c = Make("c");
    for (SceneObject* o : {a, b, c}) {
        TweenAnimation* anim = MakeAnimation(o, TweenAnimationType::Move, {10, 0, 0}, false);
        // Two of the three share an id, so the calls by id return 2 and leave the third object
        // where it is. An id that matches none returns 0.
        anim->id = o == c ? "other" : "intro";
        o->SetActive(true);
    }
    EXPECT_EQ(TweenAnimation::PlayAllById("intro"), 2);
    Frames(30);
    EXPECT_NEAR(a->transform()->position().x, 5, 1e-3);
    EXPECT_NEAR(b->transform()->position().x, 5, 1e-3);
    EXPECT_FLOAT_EQ(c->transform()->position().x, 0);
    EXPECT_EQ(TweenAnimation::StopAllById("intro"), 2);
    EXPECT_EQ(tween::ActiveCount(), 0);
    EXPECT_EQ(TweenAnimation::RestartAllById("nothing"), 0);
}

}  // namespace
}  // namespace peekaro
