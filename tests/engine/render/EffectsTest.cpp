// Confetti particles and animator states, driven frame by frame.

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprites.h"

namespace peekaro::testing {
namespace {

class Effects : public RenderTest {
  protected:
    ParticleSystem* AddConfetti(bool playOnAwake = true) {
        SceneObject* o = scene->CreateObject("confetti");
        // The object is made inactive before the component is added, so play on awake waits for
        // SetActive(true). Tests can change the fields in between.
        o->SetActive(false);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = playOnAwake;
        // A fixed seed makes every run produce the same particles.
        p->seed = 42;
        p->burstCount = 80;
        return p;
    }
};

TEST_F(Effects, ConfettiBurstsWhenShownThenFallsSpinsAndEnds) {
    ParticleSystem* p = AddConfetti();
    EXPECT_FALSE(p->isPlaying());
    p->sceneObject()->SetActive(true);
    ASSERT_TRUE(p->isPlaying());
    ASSERT_EQ(p->particles().size(), 80u);
    // Copied by value, since the particles change with every frame and the list is emptied at the
    // end.
    const Particle first = p->particles()[0];
    EXPECT_GT(first.velocity.y, 0);  // thrown upwards

    engine.RunFrames(30);
    const Particle later = p->particles()[0];
    EXPECT_LT(later.velocity.y, first.velocity.y);  // gravity
    EXPECT_NE(later.rotation, first.rotation);      // spin

    // With the 30 frames above this makes 4.5 seconds.
    engine.RunFrames(60 * 4);  // past the longest lifetime
    EXPECT_TRUE(p->particles().empty());
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Effects, ParticlesFadeOutAtTheEndOfTheirLife) {
    ParticleSystem* p = AddConfetti();
    // Equal lifetimes, no speed and no gravity make all the particles age and fade alike, so the
    // first vertex can stand for the whole burst.
    p->minLifetime = p->maxLifetime = 1.0f;
    p->fadeOutFraction = 0.5f;
    p->gravity = {0, 0};
    p->minSpeed = p->maxSpeed = 0;
    AddCamera(5);
    rs().SetDevice(&device);
    p->sceneObject()->SetActive(true);
    // At age 0.25 the fade has not begun; it covers the last half of a one second life.
    engine.Step(0.25f);
    ASSERT_FALSE(device.calls.empty());
    EXPECT_EQ(device.calls[0].vertices[0].color.a, 255);
    engine.Step(0.5f);  // age 0.75: halfway through the fade
    ASSERT_FALSE(device.calls.empty());
    // At age 0.75 a quarter of the life is left out of a fade of 0.5, so the alpha is about half
    // of 255.
    EXPECT_NEAR(device.calls[0].vertices[0].color.a, 128, 3);
    EXPECT_EQ(device.calls.size(), 1u);  // all 80 in one call
}

TEST_F(Effects, StopEndsEmissionAndStopClearRemovesParticles) {
    ParticleSystem* p = AddConfetti(false);
    p->loop = true;
    p->emissionRate = 100;
    p->sceneObject()->SetActive(true);
    // With playOnAwake off, showing the object does not start the system; it waits for Play.
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    engine.RunFrames(30);
    // Half a second at 100 per second adds about 50 particles to the burst of 80.
    EXPECT_GT(p->particles().size(), 80u);  // burst plus the stream
    p->Stop();
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying());  // live particles finish
    size_t n = p->particles().size();
    engine.RunFrames(1);
    // Particles may die in this frame, but no new ones may appear.
    EXPECT_LE(p->particles().size(), n);
    p->Stop(true);
    EXPECT_FALSE(p->isPlaying());
}

TEST_F(Effects, TheSameSeedGivesTheSameBurst) {
    ParticleSystem* a = AddConfetti(false);
    ParticleSystem* b = AddConfetti(false);
    a->sceneObject()->SetActive(true);
    b->sceneObject()->SetActive(true);
    // `a` plays first, so `b` could not match it if both drew from one shared random sequence.
    a->Play();
    b->Play();
    ASSERT_EQ(a->particles().size(), b->particles().size());
    EXPECT_EQ(a->particles()[7].velocity, b->particles()[7].velocity);
}

TEST_F(Effects, EmojiConfettiDrawsFromTheAtlas) {
    ParticleSystem* p = AddConfetti();
    p->sprites = {Sprites::Get("emoji:1F389"), Sprites::Get("emoji:2B50")};
    AddCamera(5);
    rs().SetDevice(&device);
    p->sceneObject()->SetActive(true);
    engine.Step(1 / 60.0f);
    // Two different pictures still make one call, because they share the atlas texture.
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0].texture, p->sprites[0].texture);
}

class AnimatorTest : public RenderTest {
  protected:
    // Members are initialised in the order they are declared, after the base class has provided
    // `scene`, so `obj` has to stay ahead of the components added to it.
    SceneObject* obj = scene->CreateObject("area");
    SpriteRenderer* sr = obj->AddComponent<SpriteRenderer>();
    Animator* anim = obj->AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlaysANamedStateAndEndsAtItsStartingPose) {
    // The first name is the state passed to Play, the second the clip that it runs.
    anim->states = {{"AreaUnlock", "AreaUnlock"}};
    // This is set before Play because the clip scales relative to the pose it finds: 0.6 of 2 is
    // the 1.2 checked below. That value and the zero alpha are in place as soon as Play returns,
    // before any frame runs.
    obj->transform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(anim->HasState("AreaUnlock"));
    EXPECT_FALSE(anim->HasState("Other"));
    anim->Play("AreaUnlock");
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentState(), "AreaUnlock");
    EXPECT_NEAR(obj->transform()->localScale().x, 1.2f, 1e-4);  // starts at 0.6 of the pose
    EXPECT_NEAR(sr->color.a, 0, 1e-4);

    engine.RunFrames(18);  // 0.3 s: faded in, scaling up past its pose
    EXPECT_NEAR(sr->color.a, 1, 1e-4);
    engine.RunFrames(60 * 3);
    EXPECT_FALSE(anim->isPlaying());
    // The scale returns to the 2 set above, not to 1.
    EXPECT_NEAR(obj->transform()->localScale().x, 2, 1e-4);
    EXPECT_NEAR(sr->color.a, 0, 1e-4);  // the clip fades the effect out at its end
}

TEST_F(AnimatorTest, ReplayingDoesNotDrift) {
    AnimationClips::Register(
        "TestPunch",
        AnimationClip{
            {{.kind = AnimTrack::Kind::ScalePunch, .amount = {0.5f, 0.5f, 0}, .duration = 1.0f}}});
    anim->states = {{"Punch", "TestPunch"}};
    anim->Play("Punch");
    engine.RunFrames(7);
    EXPECT_NE(obj->transform()->localScale().x, 1.0f);
    // If this call took the half punched scale as its base, the object would settle at a size
    // other than 1, and the error would grow with each replay.
    anim->Play("Punch");  // restarted mid-way: from the pose it started from
    // 70 frames are enough for the whole one second clip.
    engine.RunFrames(70);
    EXPECT_NEAR(obj->transform()->localScale().x, 1.0f, 1e-4);
}

TEST_F(AnimatorTest, MoveAndFadeTracksFollowTheirEase) {
    AnimationClips::Register("TestMove", AnimationClip{{
                                             {.kind = AnimTrack::Kind::Move,
                                              .amount = {2, 0, 0},
                                              .duration = 1.0f,
                                              .ease = "Linear"},
                                             {.kind = AnimTrack::Kind::Fade,
                                              .from = 1,
                                              .to = 0,
                                              .delay = 0.5f,
                                              .duration = 0.5f,
                                              .ease = "Linear"},
                                         }});
    anim->states = {{"Move", "TestMove"}};
    anim->Play("Move");
    // At 0.5 seconds the linear move has covered half of its 2 units, and the fade is just at the
    // end of its delay.
    engine.RunFrames(30);
    EXPECT_NEAR(obj->transform()->localPosition().x, 1, 1e-3);
    EXPECT_NEAR(sr->color.a, 1, 1e-3);
    engine.RunFrames(15);
    // 0.25 seconds into a fade of 0.5 is halfway from 1 to 0.
    EXPECT_NEAR(sr->color.a, 0.5f, 1e-3);
}

TEST_F(AnimatorTest, AnUnknownStateOrClipIsLoggedAndIgnored) {
    // Capturing starts before the first Play so that its warning is recorded.
    log::Capture capture;
    anim->Play("Nope");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "no state 'Nope'"));
    // Here the state exists but its clip does not, which is a separate failure with its own
    // message.
    anim->states = {{"Broken", "NoSuchClip"}};
    anim->Play("Broken");
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "unknown clip 'NoSuchClip'"));
}

}  // namespace
}  // namespace peekaro::testing
