#pragma once
// Multicast events. Listeners may be added or removed, also by a listener, while the event is
// being raised: additions wait for the next raise, removals take effect at once.
//
// Persistent listeners are the bindings a scene file sets up; RemoveAllListeners() leaves
// them in place, the way a scene's buttons keep their wiring when code clears its own handlers.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace peekaro {

class Collider2D;

using ListenerId = uint64_t;

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener fn) { return Add(std::move(fn), false); }
    ListenerId AddPersistentListener(Listener fn) { return Add(std::move(fn), true); }

    void RemoveListener(ListenerId id) {
        for (auto& e : entries_)
            if (e.id == id) e.fn = nullptr;
        Compact();
    }
    // Removes the listeners added at run time; persistent ones stay.
    void RemoveAllListeners() {
        for (auto& e : entries_)
            if (!e.persistent) e.fn = nullptr;
        Compact();
    }
    void RemoveAllIncludingPersistent() {
        for (auto& e : entries_) e.fn = nullptr;
        Compact();
    }

    size_t ListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (e.fn) ++n;
        return n;
    }
    size_t PersistentListenerCount() const {
        size_t n = 0;
        for (auto& e : entries_)
            if (e.fn && e.persistent) ++n;
        return n;
    }

    void Invoke(Args... args) {
        ++raising_;
        // Only the listeners present when the raise began are called.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            if (!entries_[i].fn) continue;
            auto fn = entries_[i].fn;  // a listener may remove itself while running
            fn(args...);
        }
        --raising_;
        Compact();
    }

  private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool persistent;
    };

    ListenerId Add(Listener fn, bool persistent) {
        ListenerId id = ++nextId_;
        entries_.push_back({id, std::move(fn), persistent});
        return id;
    }
    void Compact() {
        if (raising_ > 0) return;
        std::erase_if(entries_, [](const Entry& e) { return !e.fn; });
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 0;
    int raising_ = 0;
};

using GameEvent = Event<>;
using IntPairEvent = Event<int32_t, int32_t>;
using StringEvent = Event<std::string>;
using ColliderEvent = Event<Collider2D*>;

}  // namespace peekaro
