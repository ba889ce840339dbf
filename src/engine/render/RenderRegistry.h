#pragma once
// The drawing components that are enabled right now. Components add themselves in OnEnable and
// leave in OnDisable and their destructor; a global list outlives any engine teardown order.
// Internal to the render module.

#include <algorithm>
#include <vector>

namespace peekaro {

class Camera;
class SpriteRenderer;
class SpriteMask;
class WorldDrawer;

template <class T>
class EnabledList {
  public:
    void Add(T* item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Remove(T* item) { std::erase(items_, item); }
    const std::vector<T*>& items() const { return items_; }

  private:
    std::vector<T*> items_;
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
