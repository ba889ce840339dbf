#pragma once
// Engine-internal state shared by the core's source files: the running list, the start queue,
// the destroy queue, the schedulers and the lifecycle operations. Not for other modules.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

// Components that are enabled and active, in creation order, for Update and LateUpdate. Removal
// leaves a tombstone; additions wait in `pending` until the next Flush, so a pass in progress
// neither skips nor repeats anyone and sees no newcomer.
class UpdateList {
  public:
    void Add(Component* c);
    void Remove(Component* c);
    void Flush();
    const std::vector<Component*>& items() const { return items_; }
    size_t liveCount() const { return items_.size() - tombstones_; }

  private:
    std::vector<Component*> items_;
    std::vector<Component*> pending_;
    std::vector<Component*> merged_;
    size_t tombstones_ = 0;
};

// Delayed calls by name, in game time.
class InvokeScheduler {
  public:
    explicit InvokeScheduler(const int64_t& stamp) : stamp_(stamp) {}
    uint64_t Add(Component* owner, std::string name, std::function<void()> fn, double due,
                 double rate);
    void Cancel(uint64_t id);
    bool Has(uint64_t id, std::string_view name) const;
    // Fires the calls due at `now` that were not scheduled during the frame under way.
    void FireDue(double now);
    void Clear();

  private:
    struct Record {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double rate;  // <= 0: once
    };
    struct TimedEntry {
        double due;
        uint64_t id;
        int64_t stamp;
    };
    struct Later {
        bool operator()(const TimedEntry& a, const TimedEntry& b) const {
            return a.due != b.due ? a.due > b.due : a.id > b.id;
        }
    };
    void Forget(Component* owner, uint64_t id);

    const int64_t& stamp_;
    uint64_t nextId_ = 0;
    std::unordered_map<uint64_t, Record> records_;
    std::vector<TimedEntry> heap_, deferred_;
};

struct Engine::Impl {
    // Boxed so that a hook adding hooks while it runs does not move the one running.
    struct Hook {
        ListenerId id;
        std::function<void()> fn;
        bool removed = false;
    };

    // Index of the frame under way; between frames, of the last one (-1 before the first).
    int64_t stamp = -1;
    bool inFrame = false;
    bool shuttingDown = false;
    ListenerId nextHookId = 0;
    std::vector<std::unique_ptr<Hook>> hooks[3];
    std::vector<Ref<Component>> startQueue, startWork;
    UpdateList updateList;
    std::vector<Ref<Object>> destroyQueue;
    // While the destroy queue is carried out, freed objects are erased from their scenes once at
    // the end rather than one by one; until then they stay in objects() marked dead.
    int destroyBatch = 0;
    std::vector<Scene*> scenesToCompact;
    // Destroyed objects with the scene that still owns them until the compaction.
    std::vector<std::pair<Scene*, SceneObject*>> freed;
    RoutineScheduler routines{stamp};
    InvokeScheduler invokes{stamp};
    uint64_t nextOrder = 0;
};

struct Engine::Internal {
    static Engine::Impl& Get();  // of the current engine
    static Engine::Impl* GetOrNull();
};

// Lifecycle operations, with access to the private state of components and objects.
struct Component::Internal {
    // Whether lifecycle calls may run for this object's components now (its scene is built and
    // loaded, and it is not being destroyed).
    static bool LifecycleAllowed(const SceneObject& o);
    // Brings one component's running state in line with its flags: Awake when first active,
    // then OnEnable or OnDisable as needed.
    static void Refresh(Component& c);
    static void AwakeIfNeeded(Component& c);
    // OnDisable (when running), then its routines and delayed calls are stopped.
    static void Deactivate(Component& c);
    // Recomputes activeInHierarchy below `o` and refreshes the components whose object changed.
    static void PropagateActive(SceneObject& o);
    // Runs Awake for every active component of a freshly built scene, then OnEnable.
    static void StartScene(Scene& scene);
    // Immediate destruction with OnDisable/OnDestroy: of an object with its children, of one
    // component, of everything in a scene.
    static void DestroyObjectNow(SceneObject& o);
    static void DestroyComponentNow(Component& c);
    static void DestroySceneObjects(Scene& scene);
    static void MoveToScene(SceneObject& root, Scene& target);
    // Erases the destroyed objects from their scenes' lists, starting at the first of them, so
    // that the thousands created before them are not touched.
    static void FlushCompaction(Engine::Impl& e);
    // Erases the destroyed objects at or after `from` from the scene's list and renumbers.
    static void EraseDead(Scene& scene, size_t from);
    static void Renumber(Scene& scene, size_t from);
    static void CollectSubtree(SceneObject& o, std::vector<SceneObject*>& out);

    static bool pending(const SceneObject& o) { return o.destroyPending_; }
    static bool dying(const SceneObject& o) { return o.dying_; }
    // Makes `t` the transform of a new object.
    static void AdoptTransform(Transform& t, SceneObject& o);
    // Marks an object (with its subtree) or a component as due for destruction, so the passes
    // of this frame skip it.
    static void MarkPending(SceneObject& o);
    static void MarkPending(Component& c) { c.destroyPending_ = true; }
    static void SpareIfLeftPending(SceneObject& o);

    static std::vector<std::shared_ptr<RoutineState>>& routines(Component& c) {
        return c.routines_;
    }
    static bool started(const Component& c) { return c.started_; }
    static void SetStarted(Component& c) { c.started_ = true; }
    static bool running(const Component& c) { return c.running_; }
    static bool skipUpdate(const Component& c) { return !c.started_ || c.destroyPending_; }
    static bool pendingDestroy(const Component& c) { return c.destroyPending_; }
    static uint64_t order(const Component& c) { return c.order_; }
    static int32_t& updateSlot(Component& c) { return c.updateSlot_; }
    static int32_t& pendingSlot(Component& c) { return c.pendingSlot_; }
    static std::vector<uint64_t>& invokes(Component& c) { return c.invokes_; }
    static bool IsTransform(const Component& c);
};

struct Scene::Internal {
    static void SetRootIndex(Scene& scene, SceneObject& root, int index);
    static void SetBuilding(Scene& scene, bool building) { scene.building_ = building; }
    static bool building(const Scene& scene) { return scene.building_; }
};

struct SceneManager::Internal {
    static Scene* Build(SceneManager& m, int buildIndex, LoadSceneMode mode, std::string& error);
    static void Unload(SceneManager& m, Scene* scene, bool notify = true);
    static void UnloadAll(SceneManager& m);  // the persistent scene's objects too
};

// Calls a lifecycle operation, logging an exception instead of letting it end the frame.
void SafeCall(Component& c, void (Component::*fn)(), const char* what);
void SafeCall(const std::function<void()>& fn, const char* what);

}  // namespace peekaro
