#pragma once
// The drawing components that are enabled right now. Components add themselves in OnEnable and
// leave in OnDisable and their destructor; a global list outlives any engine teardown order.
// Each entry remembers the engine that was current when it was enabled (lifecycle calls run in
// their own engine's frame), so an engine draws only its own objects when several are alive.
// Internal to the render module.

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"

namespace peekaro {

class Camera;
class SpriteRenderer;
class SpriteMask;
class WorldDrawer;

template <class T>
class EnabledList {
  public:
    void Add(T* item) {
        Remove(item);
        entries_.push_back({item, Engine::CurrentOrNull()});
    }
    void Remove(T* item) {
        std::erase_if(entries_, [item](const Entry& e) { return e.item == item; });
    }
    // Those of the current engine, in the order they were enabled.
    std::vector<T*> items() const {
        const Engine* current = Engine::CurrentOrNull();
        std::vector<T*> out;
        out.reserve(entries_.size());
        for (const Entry& e : entries_)
            if (e.engine == current) out.push_back(e.item);
        return out;
    }

  private:
    struct Entry {
        T* item;
        const Engine* engine;
    };
    std::vector<Entry> entries_;
};

struct RenderRegistry {
    EnabledList<Camera> cameras;
    EnabledList<SpriteRenderer> renderers;
    EnabledList<SpriteMask> masks;
    EnabledList<WorldDrawer> drawers;
    static RenderRegistry& Get() {
        static RenderRegistry registry;
        return registry;
    }
    static uint64_t NextCreationOrder() {
        static uint64_t next = 0;
        return ++next;
    }
};

}  // namespace peekaro
