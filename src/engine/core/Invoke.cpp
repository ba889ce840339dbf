/*
 * Keeps delayed calls in two structures: a map of records by id, which says what exists, and a
 * heap of due times, which says what comes next. Adding fills both and notes the id on the owning
 * component. Cancelling removes only the record and the owner's note, so firing looks each popped
 * id up and drops those without a record. The frame stamp on a heap entry keeps a call from firing
 * in the frame that scheduled it.
 */
#include <algorithm>

#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {

namespace {
constexpr double kTimeEpsilon = 1e-5;  // as for timed routine waits
}

uint64_t InvokeScheduler::Add(Component* owner, std::string name, std::function<void()> fn,
                              double due, double rate) {
    uint64_t id = ++nextId_;
    records_.emplace(id, Record{owner, std::move(name), std::move(fn), rate});
    Component::Internal::invokes(*owner).push_back(id);
    heap_.push_back({due, id, stamp_});
    std::push_heap(heap_.begin(), heap_.end(), Later{});
    return id;
}

void InvokeScheduler::Forget(Component* owner, uint64_t id) {
    auto& ids = Component::Internal::invokes(*owner);
    auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) ids.erase(it);
}

void InvokeScheduler::Cancel(uint64_t id) {
    auto it = records_.find(id);
    if (it == records_.end()) return;
    Forget(it->second.owner, id);
    records_.erase(it);  // its heap entry is skipped when it comes up
}

bool InvokeScheduler::Has(uint64_t id, std::string_view name) const {
    auto it = records_.find(id);
    return it != records_.end() && it->second.name == name;
}

void InvokeScheduler::FireDue(double now) {
    deferred_.clear();
    while (!heap_.empty() && heap_.front().due <= now + kTimeEpsilon) {
        std::pop_heap(heap_.begin(), heap_.end(), Later{});
        TimedEntry e = heap_.back();
        heap_.pop_back();
        auto it = records_.find(e.id);
        if (it == records_.end()) continue;
        // Held aside rather than pushed back at once: a due entry returned to the heap here would
        // be popped again by this same loop, without end.
        if (e.stamp >= stamp_) {
            deferred_.push_back(e);  // scheduled during this frame: not before the next
            continue;
        }
        Record& rec = it->second;
        // Read before the call, which may remove the record that leads to the owner.
        const char* ownerType = rec.owner->TypeName();
        if (rec.rate <= 0) {
            // A one-shot call no longer counts as invoking while it runs.
            auto fn = std::move(rec.fn);
            Forget(rec.owner, e.id);
            records_.erase(it);
            try {
                if (fn) fn();
            } catch (const std::exception& ex) {
                log::Error("Delayed call of {} threw: {}", ownerType, ex.what());
            }
            continue;
        }
        // The call may cancel itself or add calls while it runs, so the record is found again.
        auto fn = std::move(rec.fn);
        // A late repeat is not made up in a burst. Due at 1.0 with rate 0.5 and now at 3.0, the
        // next is max(1.5, 3.0) = 3.0, so it fires once in the following frame.
        double next = std::max(e.due + rec.rate, now);
        try {
            if (fn) fn();
        } catch (const std::exception& ex) {
            log::Error("Delayed call of {} threw: {}", ownerType, ex.what());
        }
        // The record is gone if the call cancelled itself, and then nothing is rescheduled.
        if (auto again = records_.find(e.id); again != records_.end()) {
            again->second.fn = std::move(fn);
            deferred_.push_back({next, e.id, stamp_});
        }
    }
    for (auto& e : deferred_) {
        heap_.push_back(e);
        std::push_heap(heap_.begin(), heap_.end(), Later{});
    }
    deferred_.clear();
}

void InvokeScheduler::Clear() {
    records_.clear();
    heap_.clear();
}

}  // namespace peekaro
