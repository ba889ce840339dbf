/*
 * Runs tweens from creation to release. Create fills a slot and appends its index to active_;
 * Advance walks those indices, and Step waits out the delay, takes the start values, writes the
 * new value to the target and fires the callbacks. Callbacks may create, kill or restart tweens,
 * so Release only marks a slot Dead, and Compact moves it to free_ once depth_ is back at zero.
 * Code that calls Fire has to stop when it returns false, because the tween has then ended or
 * started over.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace peekaro {

namespace {

// Holds a reference to the runner's depth_, so nested scopes add up and compaction waits for the
// outermost one. A Kill inside a callback inside a step thus can't shift active_ while Advance
// walks it.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// fmod keeps the sign of its input, so d lies between -360 and 360 and one correction is enough:
// 270 becomes -90 and -340 becomes 20. Both 180 and -180 stay as they are.
float WrapAngle180(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

TweenValue FromVec3(Vec3 v) {
    return TweenValue{{v.x, v.y, v.z, 0}};
}
Vec3 ToVec3(const TweenValue& v) {
    return {v.v[0], v.v[1], v.v[2]};
}

}  // namespace

TweenRunner::TweenRunner() : life_(std::make_shared<LifeToken>()) {}

TweenRunner::~TweenRunner() {
    // Create gives each handle this token along with the raw runner pointer, so clearing the flag
    // is what tells a handle that the pointer has expired.
    life_->alive = false;
}

TweenRunner& TweenRunner::Current() {
    Engine& engine = Engine::Current();
    auto& runner = engine.System<TweenRunner>();
    // A null engine_ means the hook has not been added yet. Adding it twice would advance every
    // tween twice per frame.
    if (!runner.engine_) {
        runner.engine_ = &engine;
        TweenRunner* r = &runner;
        runner.hook_ = engine.AddFrameHook(
            FramePhase::Tweens, [r] { r->Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
    }
    return runner;
}

TweenRunner* TweenRunner::CurrentOrNull() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<TweenRunner>() : nullptr;
}

Tween TweenRunner::Create(Request request) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
        // Room to recycle every slot, so releasing during a frame never allocates.
        if (free_.capacity() < slots_.size())
            free_.reserve(std::max<size_t>(64, slots_.size() * 2));
    }
    TweenSlot& s = slots_[index];
    // The generation has to survive the reset below. Falling back to 1 would let an old handle
    // match the new tween in this slot.
    const uint32_t generation = s.generation;
    s = TweenSlot{};
    s.generation = generation;
    s.state = TweenSlot::State::Active;
    s.kind = request.kind;
    s.target = request.target;
    s.targetObject = request.targetObject;
    // Without a target targetLife stays null, which TargetAlive counts as alive.
    if (request.target) s.targetLife = request.target->lifeToken();
    s.transform = request.transform;
    s.colorTarget = request.colorTarget;
    s.fillTarget = request.fillTarget;
    s.setter = std::move(request.setter);
    s.duration = request.duration > 0 ? request.duration : 0;  // also NaN
    s.endSetting = request.end;
    s.hasFrom = request.hasFrom;
    s.from = request.from;
    active_.push_back(index);
    ++activeCount_;
    return Tween(this, life_, index, generation);
}

TweenSlot* TweenRunner::Find(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    TweenSlot& s = slots_[index];
    if (s.generation != generation || s.state != TweenSlot::State::Active) return nullptr;
    if (!TargetAlive(s)) {
        // Its target is gone: it is over now, not only at its next step.
        Release(index);
        return nullptr;
    }
    return &s;
}

void TweenRunner::Advance(float gameDt, float realDt) {
    {
        DepthGuard guard(depth_);
        // Tweens added by callbacks land past `count` and wait for the next advance.
        const size_t count = active_.size();
        // Indexing active_ anew on each pass matters, as a Create in a callback may reallocate the
        // vector.
        for (size_t i = 0; i < count; ++i) Step(active_[i], gameDt, realDt);
    }
    CompactIfIdle();
}

void TweenRunner::Step(uint32_t index, double gameDt, double realDt) {
    TweenSlot& s = slots_[index];
    if (s.state != TweenSlot::State::Active) return;
    // A tween whose target is gone ends silently: nothing is written and onComplete does not fire.
    if (!TargetAlive(s)) {
        Release(index);
        return;
    }
    // A completed tween without autoKill stays in its slot, idle, until it is restarted or killed.
    if (s.paused || s.completed) return;

    double dt = s.unscaled ? realDt : gameDt;
    // Time left over from the delay goes into the motion: with a delay of 0.5, 0.4 elapsed and a
    // dt of 0.2, the tween starts 0.1 into its first loop.
    if (s.delayElapsed < s.delay) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        dt = s.delayElapsed - s.delay;
    }
    if (!s.started) {
        // Taken after the delay rather than in Create, so the motion begins from wherever the
        // target is by now.
        TakeStart(s);
        s.started = true;
        if (s.onStart && !Fire(index, &TweenSlot::onStart)) return;
        // onStart may have paused the tween. As started is already set, resuming does not fire it
        // again.
        if (s.paused) return;
        // onStart may also have destroyed the target, and the writes below would go through its
        // raw pointer.
        if (!TargetAlive(s)) {
            Release(index);
            return;
        }
    }

    bool finished = false;
    // With no duration there is no progress to compute: an endless tween writes its end value on
    // every step, a finite one finishes at once.
    if (s.duration <= 0) {
        finished = s.loops >= 0;
        ApplyFinal(s, !finished);
    } else {
        s.loopTime += dt;
        if (s.loopTime >= s.duration) {
            // One long frame can cover several loops: a duration of 1 and a loopTime of 2.25 add 2
            // completed loops and leave 0.25.
            const double laps = std::floor(s.loopTime / s.duration);
            s.completedLoops += static_cast<int64_t>(laps);
            s.loopTime -= laps * s.duration;
            finished = s.loops >= 0 && s.completedLoops >= s.loops;
        }
        if (finished)
            ApplyFinal(s, false);
        else
            ApplyProgress(s, s.completedLoops, static_cast<float>(s.loopTime / s.duration));
    }
    // Set before the callbacks run, so IsTweening no longer counts this tween when they ask.
    if (finished) s.completed = true;

    if (s.onUpdate && !Fire(index, &TweenSlot::onUpdate)) return;
    if (!finished) return;
    if (!s.completeFired) {
        // Set before the call, so a completing Kill from inside onComplete only releases the tween
        // and does not fire it again.
        s.completeFired = true;
        if (s.onComplete && !Fire(index, &TweenSlot::onComplete)) return;
    }
    if (s.autoKill) Release(index);
}

bool TweenRunner::Fire(uint32_t index, std::function<void()> TweenSlot::*callback) {
    TweenSlot& s = slots_[index];  // a deque keeps it in place while callbacks add tweens
    const uint32_t generation = s.generation;
    const uint32_t run = s.run;
    // Run a moved-out copy, so the callback may replace itself or kill its tween.
    std::function<void()> fn = std::move(s.*callback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly for the
    // test below to detect a replacement.
    s.*callback = nullptr;
    {
        DepthGuard guard(depth_);
        fn();
    }
    // Release bumps the generation, and the guard above kept the slot from being recycled, so
    // these two checks show whether the tween survived the callback.
    const bool same = s.generation == generation && s.state == TweenSlot::State::Active;
    // Put back for the next step or a restart, unless the callback installed a new one. This
    // happens even when the run changed and the result is false.
    if (same && !(s.*callback)) s.*callback = std::move(fn);
    return same && s.run == run;
}

void TweenRunner::TakeStart(TweenSlot& s) {
    s.start = s.hasFrom ? s.from : Read(s);
    s.end = s.endSetting;
    // Checked before the rotation case, so a relative turn is not shortened: 720 stays two full
    // turns.
    if (s.relative) {
        for (int i = 0; i < 4; ++i) s.end.v[i] = s.start.v[i] + s.endSetting.v[i];
    } else if (s.kind == TweenKind::Rotate && s.rotateMode == RotateMode::Fast) {
        for (int i = 0; i < 3; ++i)
            s.end.v[i] = s.start.v[i] + WrapAngle180(s.endSetting.v[i] - s.start.v[i]);
    }
}

// Single-value kinds use v[0] and leave the rest at zero; Write expects the same layout. Float has
// no getter to ask, so it starts from the given from value.
TweenValue TweenRunner::Read(const TweenSlot& s) const {
    TweenValue v;
    switch (s.kind) {
        case TweenKind::Position:
            return FromVec3(s.transform->position());
        case TweenKind::PositionX:
            v.v[0] = s.transform->position().x;
            break;
        case TweenKind::PositionY:
            v.v[0] = s.transform->position().y;
            break;
        case TweenKind::PositionZ:
            v.v[0] = s.transform->position().z;
            break;
        case TweenKind::LocalPosition:
            return FromVec3(s.transform->localPosition());
        case TweenKind::LocalPositionX:
            v.v[0] = s.transform->localPosition().x;
            break;
        case TweenKind::LocalPositionY:
            v.v[0] = s.transform->localPosition().y;
            break;
        case TweenKind::LocalPositionZ:
            v.v[0] = s.transform->localPosition().z;
            break;
        case TweenKind::AnchorPos:
            return FromVec3(static_cast<RectTransform*>(s.transform)->anchoredPosition());
        case TweenKind::AnchorPosX:
            v.v[0] = static_cast<RectTransform*>(s.transform)->anchoredPosition().x;
            break;
        case TweenKind::AnchorPosY:
            v.v[0] = static_cast<RectTransform*>(s.transform)->anchoredPosition().y;
            break;
        case TweenKind::Scale:
            return FromVec3(s.transform->localScale());
        case TweenKind::Rotate:
            return FromVec3(s.transform->eulerAngles());
        case TweenKind::Fade:
            v.v[0] = s.colorTarget->GetColor().a;
            break;
        case TweenKind::Color: {
            peekaro::Color c = s.colorTarget->GetColor();
            return TweenValue{{c.r, c.g, c.b, c.a}};
        }
        case TweenKind::Fill:
            v.v[0] = s.fillTarget->GetFillAmount();
            break;
        case TweenKind::Float:
            return s.from;
    }
    return v;
}

// Single-axis kinds and Fade read the current value again and replace one component, so tweens on
// x and y of the same transform can run side by side.
void TweenRunner::Write(TweenSlot& s, const TweenValue& value) {
    const float x = value.v[0];
    switch (s.kind) {
        case TweenKind::Position:
            s.transform->SetPosition(ToVec3(value));
            break;
        case TweenKind::PositionX: {
            Vec3 p = s.transform->position();
            s.transform->SetPosition({x, p.y, p.z});
            break;
        }
        case TweenKind::PositionY: {
            Vec3 p = s.transform->position();
            s.transform->SetPosition({p.x, x, p.z});
            break;
        }
        case TweenKind::PositionZ: {
            Vec3 p = s.transform->position();
            s.transform->SetPosition({p.x, p.y, x});
            break;
        }
        case TweenKind::LocalPosition:
            s.transform->SetLocalPosition(ToVec3(value));
            break;
        case TweenKind::LocalPositionX: {
            Vec3 p = s.transform->localPosition();
            s.transform->SetLocalPosition({x, p.y, p.z});
            break;
        }
        case TweenKind::LocalPositionY: {
            Vec3 p = s.transform->localPosition();
            s.transform->SetLocalPosition({p.x, x, p.z});
            break;
        }
        case TweenKind::LocalPositionZ: {
            Vec3 p = s.transform->localPosition();
            s.transform->SetLocalPosition({p.x, p.y, x});
            break;
        }
        case TweenKind::AnchorPos:
            static_cast<RectTransform*>(s.transform)->SetAnchoredPosition({x, value.v[1]});
            break;
        case TweenKind::AnchorPosX:
            static_cast<RectTransform*>(s.transform)->SetAnchoredPositionX(x);
            break;
        case TweenKind::AnchorPosY:
            static_cast<RectTransform*>(s.transform)->SetAnchoredPositionY(x);
            break;
        case TweenKind::Scale:
            s.transform->SetLocalScale(ToVec3(value));
            break;
        case TweenKind::Rotate:
            s.transform->SetEulerAngles(ToVec3(value));
            break;
        case TweenKind::Fade: {
            peekaro::Color c = s.colorTarget->GetColor();
            c.a = x;
            s.colorTarget->SetColor(c);
            break;
        }
        case TweenKind::Color:
            s.colorTarget->SetColor({value.v[0], value.v[1], value.v[2], value.v[3]});
            break;
        case TweenKind::Fill:
            s.fillTarget->SetFillAmount(x);
            break;
        case TweenKind::Float:
            if (s.setter) s.setter(x);
            break;
    }
}

void TweenRunner::ApplyProgress(TweenSlot& s, int64_t loopIndex, float t) {
    // The way back of a yoyo runs the curve backwards in time.
    const float local = (s.loopType == LoopType::Yoyo && (loopIndex & 1)) ? 1 - t : t;
    const float e = Evaluate(s.ease, local);
    TweenValue v;
    // e is not clamped here, so a curve that leaves the 0 to 1 range carries the value past start
    // or end.
    for (int i = 0; i < 4; ++i) v.v[i] = s.start.v[i] + (s.end.v[i] - s.start.v[i]) * e;
    Write(s, v);
}

// Writes the stored end point itself, free of easing and rounding. A yoyo of 2 loops finishes back
// at start, one of 3 loops at end; forceEnd skips that test for endless tweens, which have no last
// loop.
void TweenRunner::ApplyFinal(TweenSlot& s, bool forceEnd) {
    const bool endsAtStart =
        !forceEnd && s.loops > 0 && s.loopType == LoopType::Yoyo && ((s.loops - 1) & 1);
    Write(s, endsAtStart ? s.start : s.end);
}

// Outside any step this recycles the slot at once, so callers must not use the slot afterwards.
// The state check keeps activeCount_ from dropping twice for one tween.
void TweenRunner::Release(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (s.state != TweenSlot::State::Active) return;
    s.state = TweenSlot::State::Dead;
    // Bumped now rather than in Compact, so handles go stale immediately even while the slot still
    // sits in active_.
    ++s.generation;
    --activeCount_;
    needsCompact_ = true;
    CompactIfIdle();
}

void TweenRunner::Compact() {
    needsCompact_ = false;
    // The survivors keep their creation order. Callbacks and the setter are dropped here and not
    // in Release, because a setter called by a step may be killing its own tween while it still
    // runs.
    std::erase_if(active_, [this](uint32_t index) {
        TweenSlot& s = slots_[index];
        if (s.state == TweenSlot::State::Active) return false;
        s.state = TweenSlot::State::Free;
        s.onStart = nullptr;
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        s.setter = nullptr;
        s.targetLife.reset();
        free_.push_back(index);
        return true;
    });
}

void TweenRunner::Kill(uint32_t index, bool complete) {
    TweenSlot& s = slots_[index];
    if (s.state != TweenSlot::State::Active) return;
    if (complete && !s.completeFired && TargetAlive(s)) {
        // A tween that never started has no start or end yet, and ApplyFinal needs both.
        if (!s.started) {
            TakeStart(s);
            s.started = true;
            // On false the callback either killed the tween, whose slot then still awaits
            // compaction, or restarted it, in which case it lives on.
            if (s.onStart && !Fire(index, &TweenSlot::onStart)) {
                CompactIfIdle();
                return;
            }
            if (!TargetAlive(s)) {
                Release(index);
                return;
            }
        }
        ApplyFinal(s, s.loops < 0);
        s.completed = true;
        s.completeFired = true;
        if (s.onComplete && !Fire(index, &TweenSlot::onComplete)) {
            CompactIfIdle();
            return;
        }
    }
    Release(index);
}

// Leaves started set, so a tween that has run keeps its old start and end values and does not fire
// onStart again, though its delay is waited out once more. Bumping run makes a Fire in progress
// return false.
void TweenRunner::Restart(uint32_t index) {
    TweenSlot& s = slots_[index];
    if (s.state != TweenSlot::State::Active) return;
    ++s.run;
    s.paused = false;
    s.completed = false;
    s.completeFired = false;
    s.completedLoops = 0;
    s.loopTime = 0;
    s.delayElapsed = 0;
    // Puts the target back at once, before any renewed delay.
    if (s.started && TargetAlive(s)) Write(s, s.start);
}

void TweenRunner::Rewind(uint32_t index) {
    Restart(index);
    TweenSlot& s = slots_[index];
    if (s.state == TweenSlot::State::Active) s.paused = true;
}

// Comparing the owning object too lets one call reach the tweens of the components on a scene
// object.
static bool Matches(const TweenSlot& s, Object* target) {
    return s.target == target || static_cast<Object*>(s.targetObject) == target;
}

int TweenRunner::KillTarget(Object* target, bool complete) {
    // Null would match tweens that were created without a target.
    if (!target) return 0;
    int killed = 0;
    {
        // Keeps active_ from being compacted by each Kill, which would shift the entries still to
        // be visited.
        DepthGuard guard(depth_);
        const size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t index = active_[i];
            const TweenSlot& s = slots_[index];
            if (s.state != TweenSlot::State::Active || !Matches(s, target)) continue;
            Kill(index, complete);
            ++killed;
        }
    }
    CompactIfIdle();
    return killed;
}

int TweenRunner::KillAll(bool complete) {
    int killed = 0;
    {
        DepthGuard guard(depth_);
        // Tweens that completion callbacks start meanwhile are left running.
        const size_t count = active_.size();
        for (size_t i = 0; i < count; ++i) {
            const uint32_t index = active_[i];
            if (slots_[index].state != TweenSlot::State::Active) continue;
            Kill(index, complete);
            ++killed;
        }
    }
    CompactIfIdle();
    return killed;
}

bool TweenRunner::IsTweening(Object* target) const {
    if (!target) return false;
    for (uint32_t index : active_) {
        const TweenSlot& s = slots_[index];
        // Dead slots stay in active_ until compaction, hence the state test. Paused and delayed
        // tweens count as tweening.
        if (s.state == TweenSlot::State::Active && !s.completed && Matches(s, target)) return true;
    }
    return false;
}

}  // namespace peekaro
