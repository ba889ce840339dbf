#pragma once
// Tweens: values animated over time with an ease, driven once per frame by the engine.
//
//   tween::Move(transform, {3, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([] { ... });
//   Tween pulse = tween::Scale(transform, 1.2f, 0.3f).SetLoops(-1, LoopType::Yoyo);
//   pulse.Kill();                       // a handle stays safe to use after the tween has ended
//   tween::Kill(sceneObject);           // every tween of an object
//
// Factories (namespace tween), each returning a Tween handle by value to chain settings on:
//   Move, MoveX, MoveY, MoveZ: world position of a Transform
//   LocalMove, LocalMoveX, LocalMoveY, LocalMoveZ: local position
//   AnchorPos, AnchorPosX, AnchorPosY: anchored position of a RectTransform
//   Scale (Vec3 or one uniform float): local scale
//   Rotate: world Euler angles in degrees
//   Fade: alpha of a ColorTarget, or of the first one among an object's components
//   Color: colour of a ColorTarget
//   Fill: fill amount of a FillTarget
//   Float: any value through a setter, owned by an Object
// Module-wide: tween::Kill(target, complete), KillAll(complete), ActiveCount(), IsTweening(target).
//
// Settings (chainable; they return the handle): SetEase (default OutQuad), SetDelay,
// SetLoops(count or -1 for endless, Restart or Yoyo), SetUpdate(true = real time, ignoring
// Time::timeScale), SetRelative (the end value is an offset from the start), SetFrom (a fixed
// start value), SetAutoKill(false keeps a completed tween for Restart), SetRotateMode, callbacks
// OnStart / OnUpdate / OnComplete. Control: Kill(complete), Pause, Play, Restart, Rewind,
// IsActive, IsPlaying, IsComplete.
//
// Semantics:
// - The start value is read when the tween starts, after its delay, not when it is created.
// - A duration of 0 jumps to the end on the tween's first step.
// - A Yoyo loop plays there and back over two loops (count 2 ends where it began); the way back
//   runs the same eased curve in reverse.
// - OnStart fires once, when the delay has first passed; OnUpdate on every step after the value
//   is applied; OnComplete once at the very end. Endless tweens never complete by themselves;
//   Kill() fires no callback, Kill(true) jumps to the end value and fires OnComplete.
// - Game time (Time::deltaTime) by default, so a time scale of 0 freezes the tween.
// - A tween whose target is destroyed is dropped quietly: no callback, the target is not touched.
// - A tween made in an Update takes its first step in the same frame; one made inside a tween
//   callback starts on the next step. Killing any tween from a callback is safe.
// - Several tweens on the same value: the one created last is applied last and wins.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Graphic.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace peekaro {

class Transform;
class RectTransform;
class SceneObject;
class TweenRunner;

enum class LoopType { Restart, Yoyo };

// Fast takes the shortest way to each end angle; FastBeyond360 turns through the difference as
// given (so 360 is a full turn). Relative rotations always turn by the amount given.
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
  public:
    Tween() = default;  // an empty handle: every call does nothing

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledRealTime);
    Tween& SetRelative(bool relative = true);
    Tween& SetAutoKill(bool autoKill);
    Tween& SetRotateMode(RotateMode mode);
    // Fixed start values: a Vec3 for positions, scale and rotation (axis tweens read .x), a
    // float for fades, fills, and one-axis tweens, a colour for colour tweens.
    Tween& SetFrom(Vec3 value);
    Tween& SetFrom(float value);
    Tween& SetFrom(peekaro::Color value);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);

    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start value (and the delay) and playing again; the start values found when
    // the tween first started are kept.
    void Restart();
    // Back to the start value and paused.
    void Rewind();

    bool IsActive() const;    // exists: neither killed nor completed and dropped
    bool IsPlaying() const;   // active, not paused, not completed (true while in its delay)
    bool IsComplete() const;  // reached its end and kept (SetAutoKill(false))
    explicit operator bool() const { return IsActive(); }

    bool operator==(const Tween& o) const {
        return runner_ == o.runner_ && index_ == o.index_ && generation_ == o.generation_;
    }

  private:
    friend class TweenRunner;
    Tween(TweenRunner* runner, std::shared_ptr<LifeToken> runnerLife, uint32_t index,
          uint32_t generation)
        : runner_(runner),
          runnerLife_(std::move(runnerLife)),
          index_(index),
          generation_(generation) {}
    TweenRunner* Runner() const;

    TweenRunner* runner_ = nullptr;
    std::shared_ptr<LifeToken> runnerLife_;  // the runner goes with its engine
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

namespace tween {

Tween Move(Transform* target, Vec3 to, float duration);
Tween MoveX(Transform* target, float to, float duration);
Tween MoveY(Transform* target, float to, float duration);
Tween MoveZ(Transform* target, float to, float duration);
Tween LocalMove(Transform* target, Vec3 to, float duration);
Tween LocalMoveX(Transform* target, float to, float duration);
Tween LocalMoveY(Transform* target, float to, float duration);
Tween LocalMoveZ(Transform* target, float to, float duration);
Tween AnchorPos(RectTransform* target, Vec2 to, float duration);
Tween AnchorPosX(RectTransform* target, float to, float duration);
Tween AnchorPosY(RectTransform* target, float to, float duration);
Tween Scale(Transform* target, Vec3 to, float duration);
Tween Scale(Transform* target, float uniform, float duration);
Tween Rotate(Transform* target, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
Tween Fade(ColorTarget* target, float alphaTo, float duration);
// Fades the first ColorTarget among the object's components; logs a warning and returns an
// empty handle when it has none.
Tween Fade(SceneObject* target, float alphaTo, float duration);
Tween Color(ColorTarget* target, peekaro::Color to, float duration);
Tween Fill(FillTarget* target, float to, float duration);
// `owner` (may be null) ties the tween's life to an object and makes tween::Kill(owner) find it.
Tween Float(Object* owner, float from, float to, float duration, std::function<void(float)> setter);

// Kills the tweens of `target`: tweens made on that component, or, for a SceneObject, on any of
// its components (and Float tweens it owns). Returns how many were killed.
int Kill(Object* target, bool complete = false);
int KillAll(bool complete = false);
int ActiveCount();
bool IsTweening(Object* target);

}  // namespace tween

}  // namespace peekaro
