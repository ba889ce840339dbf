/*
 * Implements the tween handle and the factories that create tweens. A factory packs the target,
 * kind, duration and end value into a request, and the current TweenRunner turns it into a slot
 * and hands back a handle. The handle holds no tween state: each setting or control call looks its
 * slot up again by index and generation, and does nothing when the runner or the slot is gone.
 * Settings are written straight into the slot, so copies of a handle share them. The module-wide
 * calls at the end ask the runner directly.
 */
#include "engine/tween/Tween.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/tween/TweenRunner.h"

namespace peekaro {

// The life token is shared, so its alive flag can still be read after the runner itself is gone;
// runner_ must not be dereferenced before this test. An empty handle has no token and gets null
// too.
TweenRunner* Tween::Runner() const {
    return runnerLife_ && runnerLife_->alive ? runner_ : nullptr;
}

namespace {

TweenSlot* SlotOf(TweenRunner* runner, uint32_t index, uint32_t generation) {
    return runner ? runner->Find(index, generation) : nullptr;
}

}  // namespace

// Declares `s` in the calling method and leaves early when the handle no longer names a live
// tween. Setters pass *this so that a chain can go on; void methods pass an empty argument, which
// leaves a plain return.
#define PEEKARO_TWEEN_SLOT_OR_RETURN(ret)                 \
    TweenSlot* s = SlotOf(Runner(), index_, generation_); \
    if (!s) return ret

Tween& Tween::SetEase(Ease ease) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    // Negative delays become 0, and so does NaN, for which the comparison is false.
    s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    // Stored as -1 for endless or as a count of at least 1: -5 becomes -1, 0 becomes 1 and 3 stays
    // 3.
    s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
    s->loopType = type;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledRealTime) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->unscaled = unscaledRealTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetRotateMode(RotateMode mode) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->rotateMode = mode;
    return *this;
}

Tween& Tween::SetFrom(Vec3 value) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->hasFrom = true;
    // Fills the lanes in the order the factories use for end values, so start and end match lane
    // by lane.
    s->from = TweenValue{{value.x, value.y, value.z, 0}};
    return *this;
}

Tween& Tween::SetFrom(float value) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->hasFrom = true;
    // One-axis, fade, fill and float tweens keep their single number in the first lane, whichever
    // axis or channel they drive.
    s->from = TweenValue{{value, 0, 0, 0}};
    return *this;
}

Tween& Tween::SetFrom(peekaro::Color value) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->hasFrom = true;
    s->from = TweenValue{{value.r, value.g, value.b, value.a}};
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    PEEKARO_TWEEN_SLOT_OR_RETURN(*this);
    s->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    PEEKARO_TWEEN_SLOT_OR_RETURN();
    // runner_ can be used directly here because the slot lookup has just succeeded through
    // Runner().
    runner_->Kill(index_, complete);
}

void Tween::Pause() {
    PEEKARO_TWEEN_SLOT_OR_RETURN();
    s->paused = true;
}

void Tween::Play() {
    PEEKARO_TWEEN_SLOT_OR_RETURN();
    s->paused = false;
}

void Tween::Restart() {
    PEEKARO_TWEEN_SLOT_OR_RETURN();
    runner_->Restart(index_);
}

void Tween::Rewind() {
    PEEKARO_TWEEN_SLOT_OR_RETURN();
    runner_->Rewind(index_);
}

bool Tween::IsActive() const {
    return SlotOf(Runner(), index_, generation_) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenSlot* s = SlotOf(Runner(), index_, generation_);
    return s && !s->paused && !s->completed;
}

bool Tween::IsComplete() const {
    const TweenSlot* s = SlotOf(Runner(), index_, generation_);
    return s && s->completed;
}

#undef PEEKARO_TWEEN_SLOT_OR_RETURN

namespace tween {

namespace {

TweenValue Value(float x, float y = 0, float z = 0, float w = 0) {
    return TweenValue{{x, y, z, w}};
}

// Shared by the Transform factories. A null target is logged under the factory's name and gives an
// empty handle, so settings chained on it have no effect.
Tween OnTransform(const char* what, TweenKind kind, Transform* target, TweenValue end,
                  float duration) {
    if (!target) {
        log::Warning("tween::{} on no transform ignored", what);
        return {};
    }
    TweenRunner::Request request;
    request.kind = kind;
    request.target = target;
    // The owning object is recorded beside the component because tween::Kill may be given either
    // one.
    request.targetObject = target->sceneObject();
    request.transform = target;
    request.duration = duration;
    request.end = end;
    return TweenRunner::Current().Create(std::move(request));
}

Tween OnColorTarget(const char* what, TweenKind kind, ColorTarget* target, TweenValue end,
                    float duration) {
    if (!target) {
        log::Warning("tween::{} on no colour target ignored", what);
        return {};
    }
    TweenRunner::Request request;
    request.kind = kind;
    // Every drawing component is an Object; a bare ColorTarget just cannot be found by Kill.
    request.target = dynamic_cast<Object*>(target);
    if (auto* component = dynamic_cast<Component*>(target))
        request.targetObject = component->sceneObject();
    request.colorTarget = target;
    request.duration = duration;
    request.end = end;
    return TweenRunner::Current().Create(std::move(request));
}

}  // namespace

Tween Move(Transform* t, Vec3 to, float d) {
    return OnTransform("Move", TweenKind::Position, t, Value(to.x, to.y, to.z), d);
}
Tween MoveX(Transform* t, float to, float d) {
    return OnTransform("MoveX", TweenKind::PositionX, t, Value(to), d);
}
// The target goes in the first lane, not the y lane: MoveY to 5 stores {5, 0, 0, 0}, and the kind
// tells which axis is meant.
Tween MoveY(Transform* t, float to, float d) {
    return OnTransform("MoveY", TweenKind::PositionY, t, Value(to), d);
}
Tween MoveZ(Transform* t, float to, float d) {
    return OnTransform("MoveZ", TweenKind::PositionZ, t, Value(to), d);
}
Tween LocalMove(Transform* t, Vec3 to, float d) {
    return OnTransform("LocalMove", TweenKind::LocalPosition, t, Value(to.x, to.y, to.z), d);
}
Tween LocalMoveX(Transform* t, float to, float d) {
    return OnTransform("LocalMoveX", TweenKind::LocalPositionX, t, Value(to), d);
}
Tween LocalMoveY(Transform* t, float to, float d) {
    return OnTransform("LocalMoveY", TweenKind::LocalPositionY, t, Value(to), d);
}
Tween LocalMoveZ(Transform* t, float to, float d) {
    return OnTransform("LocalMoveZ", TweenKind::LocalPositionZ, t, Value(to), d);
}
Tween AnchorPos(RectTransform* t, Vec2 to, float d) {
    return OnTransform("AnchorPos", TweenKind::AnchorPos, t, Value(to.x, to.y), d);
}
Tween AnchorPosX(RectTransform* t, float to, float d) {
    return OnTransform("AnchorPosX", TweenKind::AnchorPosX, t, Value(to), d);
}
Tween AnchorPosY(RectTransform* t, float to, float d) {
    return OnTransform("AnchorPosY", TweenKind::AnchorPosY, t, Value(to), d);
}
Tween Scale(Transform* t, Vec3 to, float d) {
    return OnTransform("Scale", TweenKind::Scale, t, Value(to.x, to.y, to.z), d);
}
Tween Scale(Transform* t, float uniform, float d) {
    return Scale(t, Vec3{uniform, uniform, uniform}, d);
}
Tween Rotate(Transform* t, Vec3 eulerTo, float d, RotateMode mode) {
    Tween tw =
        OnTransform("Rotate", TweenKind::Rotate, t, Value(eulerTo.x, eulerTo.y, eulerTo.z), d);
    // The mode is not passed along with the request, so it is set through the handle; with a null
    // Transform that handle is empty and this does nothing.
    tw.SetRotateMode(mode);
    return tw;
}

Tween Fade(ColorTarget* target, float alphaTo, float d) {
    return OnColorTarget("Fade", TweenKind::Fade, target, Value(alphaTo), d);
}

// Picks by component order and passes on to the overload above, so the tween is recorded against
// the component found and not against the object alone.
Tween Fade(SceneObject* target, float alphaTo, float d) {
    if (!target) {
        log::Warning("tween::Fade on no object ignored");
        return {};
    }
    for (const auto& component : target->components())
        if (auto* colorTarget = dynamic_cast<ColorTarget*>(component.get()))
            return Fade(colorTarget, alphaTo, d);
    log::Warning("tween::Fade: \"{}\" has no colour to fade", target->name);
    return {};
}

// Inside this namespace Color names the function, so the colour type has to be written
// peekaro::Color.
Tween Color(ColorTarget* target, peekaro::Color to, float d) {
    return OnColorTarget("Color", TweenKind::Color, target, Value(to.r, to.g, to.b, to.a), d);
}

Tween Fill(FillTarget* target, float to, float d) {
    if (!target) {
        log::Warning("tween::Fill on no fill target ignored");
        return {};
    }
    TweenRunner::Request request;
    request.kind = TweenKind::Fill;
    request.target = dynamic_cast<Object*>(target);
    if (auto* component = dynamic_cast<Component*>(target))
        request.targetObject = component->sceneObject();
    request.fillTarget = target;
    request.duration = d;
    request.end = Value(to);
    return TweenRunner::Current().Create(std::move(request));
}

// The request carries only a setter and no way to read a current value, so the start comes from
// the caller and is stored as a fixed one. A null owner fails both casts and leaves targetObject
// unset.
Tween Float(Object* owner, float from, float to, float d, std::function<void(float)> setter) {
    TweenRunner::Request request;
    request.kind = TweenKind::Float;
    request.target = owner;
    if (auto* object = dynamic_cast<SceneObject*>(owner))
        request.targetObject = object;
    else if (auto* component = dynamic_cast<Component*>(owner))
        request.targetObject = component->sceneObject();
    request.setter = std::move(setter);
    request.duration = d;
    request.end = Value(to);
    request.hasFrom = true;
    request.from = Value(from);
    return TweenRunner::Current().Create(std::move(request));
}

// This and the calls below use CurrentOrNull, so with no runner they report 0 or false.
int Kill(Object* target, bool complete) {
    TweenRunner* runner = TweenRunner::CurrentOrNull();
    return runner ? runner->KillTarget(target, complete) : 0;
}

int KillAll(bool complete) {
    TweenRunner* runner = TweenRunner::CurrentOrNull();
    return runner ? runner->KillAll(complete) : 0;
}

int ActiveCount() {
    TweenRunner* runner = TweenRunner::CurrentOrNull();
    return runner ? runner->ActiveCount() : 0;
}

bool IsTweening(Object* target) {
    TweenRunner* runner = TweenRunner::CurrentOrNull();
    return runner && runner->IsTweening(target);
}

}  // namespace tween

}  // namespace peekaro
