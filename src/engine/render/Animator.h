#pragma once
// Named animation states, each a short clip of tweens on the animator's object:
//
//   AnimationClips::Register("AreaUnlock", AnimationClip{{
//       {.kind = AnimTrack::Kind::ScalePunch, .amount = {0.3f, 0.3f, 0}, .duration = 0.6f},
//       {.kind = AnimTrack::Kind::Fade, .from = 0, .to = 1, .duration = 0.3f},
//   }});
//   animator->states = {{"AreaUnlock", "AreaUnlock"}};   // {state name, clip name}
//   animator->Play("AreaUnlock");
//
// Playing a state restarts it from its beginning; the clip runs on game time. Scale and move
// tracks are relative to the transform as it was when the state started, so replays do not
// drift. Fade sets the alpha (absolute, 0..1) of every ColorTarget of the object and its
// children (sprite renderers, interface graphics). A missing state logs a warning and plays
// nothing.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Graphic.h"
#include "engine/core/Math.h"

namespace peekaro {

struct AnimTrack {
    enum class Kind {
        Scale,       // localScale from `from`*start to `to`*start (uniform factors)
        ScalePunch,  // localScale start + amount * damped oscillation, back to start
        Fade,        // alpha from `from` to `to`
        Move,        // localPosition start + amount * eased t
        Rotate,      // z rotation by `to` degrees over the track
        Activate,    // sets the object active (to != 0) at `delay`
    };
    Kind kind = Kind::Scale;
    float from = 0, to = 1;
    Vec3 amount{};
    float delay = 0, duration = 0.5f;
    std::string ease = "OutQuad";  // Linear, InQuad, OutQuad, InOutQuad, OutCubic, InBack,
                                   // OutBack, InOutBack, OutElastic, OutBounce, ...
    int vibrato = 6;               // oscillations of a punch
    float elasticity = 0.5f;       // how far a punch swings back below the start
};

struct AnimationClip {
    std::vector<AnimTrack> tracks;
    bool loop = false;
    float Length() const;
};

class AnimationClips {
  public:
    static void Register(const std::string& name, AnimationClip clip);
    static const AnimationClip* Find(const std::string& name);
    static std::vector<std::string> Names();
};

struct AnimatorState {
    std::string name;
    std::string clip;  // registered clip name
};

class Animator : public Component {
  public:
    const char* TypeName() const override { return "Animator"; }

    std::vector<AnimatorState> states;
    std::string defaultState;  // played on enable when set
    float speed = 1.0f;

    bool HasState(const std::string& name) const;
    void Play(const std::string& stateName);
    void Stop();  // leaves the object as it is at this moment
    bool isPlaying() const { return playing_; }
    const std::string& currentState() const { return current_; }
    float stateTime() const { return time_; }

    void OnEnable() override;
    void Update() override;

    // Evaluates an ease of the tween library by name at t in 0..1; unknown names act as
    // OutQuad.
    static float EvaluateEase(const std::string& ease, float t);

  private:
    void Apply(float time);
    std::string current_;
    const AnimationClip* clip_ = nullptr;
    bool playing_ = false;
    float time_ = 0;
    Vec3 startScale_{1, 1, 1};
    Vec3 startPosition_{};
    Quat startRotation_{};
    struct FadeTarget {
        Ref<Component> owner;
        ColorTarget* target;
    };
    std::vector<FadeTarget> fadeTargets_;
};

}  // namespace peekaro
