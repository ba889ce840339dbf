/*
 * Handles a component's enabled state, its routines and its delayed calls. The engine's schedulers
 * do the running, while routines_ and invokes_ record what belongs to this component. Starting
 * anything requires the component to be active and enabled; stopping does not, and also copes with
 * there being no engine.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {

Component::~Component() {
    // Normally all of this is done already by the destruction that freed the component; a scene
    // discarded before it ran (a failed build) comes through here.
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) {
        // Takes the component out of the engine's lists, which would otherwise keep a pointer to
        // freed memory.
        e->updateList.Remove(this);
        e->routines.StopAll(routines_);
        // Loops over a copy, so that Cancel may change invokes_ meanwhile.
        for (uint64_t id : std::vector<uint64_t>(invokes_)) e->invokes.Cancel(id);
    }
    MarkDestroyed();
}

Transform* Component::transform() const {
    return owner_ ? owner_->transform() : nullptr;
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Runs after the flag is set, so that it sees the new state, and only on a real change.
    Internal::Refresh(*this);
}

bool Component::isActiveAndEnabled() const {
    // owner_ is tested before it is used, so a component without an owner counts as inactive.
    return enabled_ && owner_ && owner_->activeInHierarchy() && !dying_;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!isActiveAndEnabled()) {
        log::Error("{}: cannot start a routine on an inactive or disabled component", TypeName());
        return {};
    }
    return Engine::Internal::Get().routines.Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle.empty()) return;
    auto state = handle.state();
    // The state is taken out first, so the caller's handle is already empty when Stop runs, and is
    // emptied even without an engine.
    handle.Reset();
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) e->routines.Stop(state);
}

void Component::StopAllRoutines() {
    if (routines_.empty()) return;
    if (Engine::Impl* e = Engine::Internal::GetOrNull()) e->routines.StopAll(routines_);
}

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
    if (!isActiveAndEnabled()) {
        log::Warning("{}: Invoke(\"{}\") on an inactive or disabled component is ignored",
                     TypeName(), name);
        return;
    }
    // A negative delay counts as 0, making the call due at once.
    double due = Time::preciseTime() + std::max(0.0f, seconds);
    // The final 0 stands where InvokeRepeating passes its rate, which must be above 0.
    Engine::Internal::Get().invokes.Add(this, std::move(name), std::move(fn), due, 0);
}

void Component::InvokeRepeating(std::string name, std::function<void()> fn, float delay,
                                float rate) {
    // The negated test refuses NaN along with 0 and negative rates.
    if (!(rate > 0)) {
        log::Error("{}: InvokeRepeating(\"{}\") needs a rate above 0", TypeName(), name);
        return;
    }
    if (!isActiveAndEnabled()) {
        log::Warning("{}: InvokeRepeating(\"{}\") on an inactive or disabled component is ignored",
                     TypeName(), name);
        return;
    }
    double due = Time::preciseTime() + std::max(0.0f, delay);
    Engine::Internal::Get().invokes.Add(this, std::move(name), std::move(fn), due, rate);
}

void Component::CancelInvoke(std::string_view name) {
    Engine::Impl* e = Engine::Internal::GetOrNull();
    if (!e) return;
    // Several pending calls may share a name, and each match is cancelled.
    for (uint64_t id : std::vector<uint64_t>(invokes_))
        if (e->invokes.Has(id, name)) e->invokes.Cancel(id);
}

void Component::CancelInvoke() {
    if (invokes_.empty()) return;
    Engine::Impl* e = Engine::Internal::GetOrNull();
    if (!e) return;
    for (uint64_t id : std::vector<uint64_t>(invokes_)) e->invokes.Cancel(id);
    invokes_.clear();
}

// Asks the engine's list about each id, as the component itself stores no names.
bool Component::IsInvoking(std::string_view name) const {
    Engine::Impl* e = Engine::Internal::GetOrNull();
    if (!e) return false;
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](uint64_t id) { return e->invokes.Has(id, name); });
}

bool Component::IsInvoking() const {
    return !invokes_.empty();
}

}  // namespace peekaro
