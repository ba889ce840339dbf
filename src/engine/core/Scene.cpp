/*
 * Creates scene objects and manages which scenes are loaded. Asynchronous requests only join a
 * queue; Tick works on its front entry, and Build or Unload does the real work there, while
 * LoadSceneNow calls Build directly. Build fills a scene, adds it to the list, removes the old
 * ones in Single mode, sets the active scene and only then starts the new objects. The persistent
 * scene is held apart from that list, so the lookups, the count and Unload do not touch it.
 * UnloadAll is the shutdown path and empties the persistent scene last.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {

using CI = Component::Internal;

// The scene owns the object, and the object owns the transform as its first component; the
// returned pointer is not owning. t must not be null. A parent that belongs to a scene decides the
// scene, even if Create was called on another one.
SceneObject* Scene::Create(std::string objectName, Transform* parent,
                           std::unique_ptr<Transform> t) {
    Scene* target = this;
    if (parent && parent->sceneObject() && parent->sceneObject()->scene())
        target = parent->sceneObject()->scene();
    std::unique_ptr<SceneObject> obj(new SceneObject());
    SceneObject* raw = obj.get();
    raw->name = std::move(objectName);
    raw->scene_ = target;
    // Raw pointer taken before t is moved into components_ below, since it is still needed for the
    // parent links.
    Transform* tr = t.get();
    CI::AdoptTransform(*tr, *raw);
    raw->transform_ = tr;
    raw->components_.push_back(std::move(t));
    // A dying parent takes no new children; the object then becomes a root, though still in that
    // parent's scene.
    if (parent && parent->sceneObject() && !parent->sceneObject()->dying_) {
        tr->parent_ = parent;
        parent->children_.push_back(tr);
        raw->activeInHierarchy_ = parent->sceneObject()->activeInHierarchy();
    }
    // The object's position in objects_, read before the push so that it equals the slot about to
    // be filled.
    raw->sceneIndex_ = target->objects_.size();
    target->objects_.push_back(std::move(obj));
    return raw;
}

// Destroyed objects can still sit in objects_, hence the IsAlive test here and in FindObject.
std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> out;
    for (auto& o : objects_)
        if (o->IsAlive() && !o->transform()->parent()) out.push_back(o.get());
    return out;
}

// Searches children as well as roots; with duplicate names the earliest entry in objects_ wins.
SceneObject* Scene::FindObject(std::string_view objectName) const {
    for (auto& o : objects_)
        if (o->IsAlive() && o->name == objectName) return o.get();
    return nullptr;
}

// Roots keep their order inside objects(); moving one moves its entry among the roots.
void Scene::Internal::SetRootIndex(Scene& scene, SceneObject& root, int index) {
    auto& objs = scene.objects_;
    auto it = std::find_if(objs.begin(), objs.end(),
                           [&](const std::unique_ptr<SceneObject>& p) { return p.get() == &root; });
    if (it == objs.end()) return;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    objs.erase(it);
    // Counts live roots with the moved one already taken out. For roots A, B, C, moving A to index
    // 1 passes B, stops at C and gives B, A, C. An index that is negative or past the last root
    // leaves pos at the end.
    int seen = 0;
    auto pos = objs.begin();
    for (; pos != objs.end(); ++pos) {
        if (!(*pos)->IsAlive() || (*pos)->transform()->parent()) continue;
        if (seen == index) break;
        ++seen;
    }
    objs.insert(pos, std::move(owned));
    // The erase and insert shift other entries, so the stored positions have to be brought up to
    // date.
    CI::Renumber(scene, 0);
}

// ---- SceneManager ----

namespace {
// One loader shared by every SceneManager, created empty on first use.
SceneFileLoader& FileLoader() {
    static SceneFileLoader loader;
    return loader;
}
}  // namespace

struct AsyncOperation::Internal {
    static void SetProgress(AsyncOperation& op, float p) { op.progress_ = p; }
    // Progress reaches 1 only on success; a failed load stays at the stage it had reached. The
    // result and done_ are set before completed fires, so listeners see the final state.
    static void Complete(AsyncOperation& op, Scene* scene, std::string error) {
        op.scene_ = scene;
        op.error_ = std::move(error);
        if (op.error_.empty()) op.progress_ = 1.0f;
        op.done_ = true;
        op.completed.Invoke();
    }
};

struct SceneManager::Impl {
    struct Pending {
        std::shared_ptr<AsyncOperation> op;
        int buildIndex = -1;
        std::string requested;  // name as asked for, for the error of an unknown scene
        LoadSceneMode mode = LoadSceneMode::Single;
        Scene* unload = nullptr;  // set for an unload operation
        int frames = 0;
    };
    std::vector<std::unique_ptr<Scene>> scenes;  // loaded, in load order
    std::unique_ptr<Scene> persistent;
    Scene* active = nullptr;
    std::vector<Pending> pending;
    bool ticking = false;
};

// The persistent scene counts as loaded from the start and has build index -1, as it comes from no
// build entry.
SceneManager::SceneManager() : impl_(std::make_unique<Impl>()) {
    impl_->persistent = std::make_unique<Scene>();
    impl_->persistent->name_ = "DontDestroyOnLoad";
    impl_->persistent->buildIndex_ = -1;
    impl_->persistent->persistent_ = true;
    impl_->persistent->loaded_ = true;
}

SceneManager::~SceneManager() {
    // The engine unloads every scene before this; anything left goes without callbacks.
}

void SceneManager::SetBuildList(std::vector<SceneSource> list) {
    buildList_ = std::move(list);
}
void SceneManager::AddToBuildList(SceneSource source) {
    buildList_.push_back(std::move(source));
}

// Returns null when out of range. The pointer refers into buildList_, so changing the list can
// invalidate it.
const SceneSource* SceneManager::GetBuildEntry(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return nullptr;
    return &buildList_[buildIndex];
}

// The first match wins when two entries share a name; -1 means unknown.
int SceneManager::GetBuildIndexByName(std::string_view name) const {
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::SetFileLoader(SceneFileLoader loader) {
    FileLoader() = std::move(loader);
}

// The name is resolved now, but an unknown one is only reported by Tick, through the operation, so
// the caller always gets an operation to wait on.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name,
                                                             LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    impl_->pending.push_back({op, GetBuildIndexByName(name), std::string(name), mode, nullptr, 0});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    // Formatted before an invalid index is replaced by -1, so the error can still show the number
    // asked for, such as "#7".
    std::string requested = fmt::format("#{}", buildIndex);
    if (!GetBuildEntry(buildIndex)) buildIndex = -1;
    impl_->pending.push_back({op, buildIndex, requested, mode, nullptr, 0});
    return op;
}

// Builds within the call and bypasses the queue, so pending operations neither delay it nor are
// completed by it. On success error, if given, is set to an empty string.
Scene* SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string* error) {
    int index = GetBuildIndexByName(name);
    std::string err;
    Scene* scene = nullptr;
    if (index < 0) {
        err = fmt::format("Scene \"{}\" is not in the build list", name);
        log::Error("{}", err);
    } else {
        scene = Internal::Build(*this, index, mode, err);
    }
    if (error) *error = err;
    return scene;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
    auto op = std::make_shared<AsyncOperation>();
    Impl::Pending p;
    p.op = op;
    p.unload = scene;
    // The pointer may name a scene that is gone already, so it is only read once found.
    bool known = scene == impl_->persistent.get() ||
                 std::any_of(impl_->scenes.begin(), impl_->scenes.end(),
                             [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // The name is copied now because the scene may be gone by the time Tick needs it for an error
    // text.
    p.requested = known ? scene->name() : "(not a loaded scene)";
    impl_->pending.push_back(std::move(p));
    return op;
}

Scene* SceneManager::CreateScene(std::string name) {
    auto scene = std::make_unique<Scene>();
    scene->name_ = std::move(name);
    scene->buildIndex_ = -1;
    scene->loaded_ = true;
    Scene* raw = scene.get();
    impl_->scenes.push_back(std::move(scene));
    // Unlike a Single load, this takes over as active only when no scene is active.
    if (!impl_->active) impl_->active = raw;
    return raw;
}

Scene* SceneManager::GetActiveScene() const {
    return impl_->active;
}

// A refused scene leaves the active one unchanged. The persistent scene can never become active.
void SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || scene->isPersistent() || !scene->isLoaded()) {
        log::Warning("SetActiveScene: the scene is not loaded");
        return;
    }
    impl_->active = scene;
}

// With several scenes of one name, the one loaded first is returned.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : impl_->scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

int SceneManager::sceneCount() const {
    return static_cast<int>(impl_->scenes.size());
}

Scene* SceneManager::GetSceneAt(int index) const {
    if (index < 0 || index >= sceneCount()) return nullptr;
    return impl_->scenes[index].get();
}

Scene& SceneManager::persistentScene() {
    return *impl_->persistent;
}

// The persistent scene comes last, after the others in load order.
std::vector<Scene*> SceneManager::AllScenes() {
    std::vector<Scene*> out;
    out.reserve(impl_->scenes.size() + 1);
    for (auto& s : impl_->scenes) out.push_back(s.get());
    out.push_back(impl_->persistent.get());
    return out;
}

// buildIndex must be a valid position in the build list; callers look it up by name or through
// GetBuildEntry first. A builder takes precedence over a file path. Returns null with error set on
// failure.
Scene* SceneManager::Internal::Build(SceneManager& m, int buildIndex, LoadSceneMode mode,
                                     std::string& error) {
    const SceneSource& source = m.buildList_[buildIndex];
    auto scene = std::make_unique<Scene>();
    scene->name_ = source.name;
    scene->buildIndex_ = buildIndex;
    scene->building_ = true;
    bool ok = true;
    try {
        if (source.builder) {
            source.builder(*scene);
        } else if (!source.jsonPath.empty()) {
            if (!FileLoader()) {
                ok = false;
                error = fmt::format("{}: no scene file loader is installed", source.jsonPath);
            } else {
                ok = FileLoader()(source.jsonPath, *scene, error);
                if (!ok && error.empty())
                    error = fmt::format("{}: could not be loaded", source.jsonPath);
            }
        } else {
            ok = false;
            error = "the build entry has neither a file nor a builder";
        }
    } catch (const std::exception& e) {
        ok = false;
        error = fmt::format("the scene's builder threw: {}", e.what());
    }
    // A failed scene has not entered the list yet, so in Single mode the old scenes stay loaded
    // and active.
    if (!ok) {
        log::Error("Scene \"{}\" failed to load: {}", source.name, error);
        // No lifecycle call has run for the half-built scene; this only stops what its builder
        // may have started (routines, delayed calls) before the objects are freed.
        CI::DestroySceneObjects(*scene);
        return nullptr;
    }
    scene->building_ = false;
    scene->loaded_ = true;
    Scene* raw = scene.get();
    m.impl_->scenes.push_back(std::move(scene));
    if (mode == LoadSceneMode::Single) {
        // Old scenes go before the new one wakes, so its managers find no stale instances.
        std::vector<Scene*> old;
        for (auto& s : m.impl_->scenes)
            if (s.get() != raw) old.push_back(s.get());
        // Goes through a copied list because Unload erases from scenes. A pointer whose scene has
        // already gone is not found there and is skipped.
        for (Scene* s : old) Unload(m, s);
    }
    // Set after the unloading, since Unload may have made another old scene active in between, and
    // before StartScene, so waking objects already see the new scene as active.
    if (mode == LoadSceneMode::Single || !m.impl_->active) m.impl_->active = raw;
    CI::StartScene(*raw);
    m.sceneLoaded.Invoke(raw);
    return raw;
}

void SceneManager::Internal::Unload(SceneManager& m, Scene* scene, bool notify) {
    auto& list = m.impl_->scenes;
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // Also the way out for the persistent scene, which is not in this list.
    if (it == list.end()) return;
    CI::DestroySceneObjects(*scene);
    scene->loaded_ = false;
    // Looked up again because the earlier iterator would be stale if scenes were added or removed
    // while the objects were destroyed.
    it = std::find_if(list.begin(), list.end(),
                      [&](const std::unique_ptr<Scene>& s) { return s.get() == scene; });
    // Keeps the Scene alive until the function returns, so sceneUnloaded listeners can still read
    // the pointer they receive.
    std::unique_ptr<Scene> owned = std::move(*it);
    list.erase(it);
    // The earliest loaded of the remaining scenes takes over, or none if the list is empty.
    if (m.impl_->active == scene) m.impl_->active = list.empty() ? nullptr : list.front().get();
    if (notify) m.sceneUnloaded.Invoke(scene);
}

void SceneManager::Internal::UnloadAll(SceneManager& m) {
    // Dropped operations are not completed: their done_ stays false and completed does not fire.
    m.impl_->pending.clear();
    // No sceneUnloaded while the engine shuts down: its listeners may be gone already.
    while (!m.impl_->scenes.empty()) Unload(m, m.impl_->scenes.back().get(), false);
    CI::DestroySceneObjects(*m.impl_->persistent);
}

void SceneManager::Tick() {
    // The ticking flag turns a Tick called from a scene or completion callback into a no-op, so
    // the front entry is not processed twice.
    if (impl_->ticking || impl_->pending.empty()) return;
    impl_->ticking = true;
    // One operation at a time, in the order asked for.
    Impl::Pending& p = impl_->pending.front();
    // Counted only while the operation is at the front, so time spent queued behind others does
    // not advance it.
    ++p.frames;
    std::shared_ptr<AsyncOperation> op = p.op;
    bool finished = false;
    Scene* result = nullptr;
    std::string error;
    if (p.unload) {
        Scene* s = p.unload;
        bool known = std::any_of(impl_->scenes.begin(), impl_->scenes.end(),
                                 [&](const std::unique_ptr<Scene>& x) { return x.get() == s; });
        if (!known) {
            error =
                fmt::format("Scene \"{}\" cannot be unloaded: it is {}", p.requested,
                            s == impl_->persistent.get() ? "the persistent scene" : "not loaded");
            log::Error("{}", error);
        } else {
            Internal::Unload(*this, s);
        }
        finished = true;
    } else if (p.buildIndex < 0) {
        error = fmt::format("Scene \"{}\" is not in the build list", p.requested);
        log::Error("{}", error);
        finished = true;
    } else if (p.frames <= 3) {
        static constexpr float kStages[] = {0.3f, 0.6f, 0.9f};
        // The first three ticks report 0.3, 0.6 and 0.9; the scene is built on the fourth.
        AsyncOperation::Internal::SetProgress(*op, kStages[p.frames - 1]);
    } else {
        // Copied out of p because callbacks during Build may queue operations, and a growing
        // vector would leave p dangling.
        int index = p.buildIndex;
        LoadSceneMode mode = p.mode;
        result = Internal::Build(*this, index, mode, error);
        finished = true;
    }
    if (finished) {
        // Removed before completed fires, so a listener that queues another load finds this
        // operation gone. That load starts on a later Tick.
        impl_->pending.erase(impl_->pending.begin());
        AsyncOperation::Internal::Complete(*op, result, std::move(error));
    }
    impl_->ticking = false;
}

}  // namespace peekaro
