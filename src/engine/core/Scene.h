#pragma once
// Scenes, the ordered build list and asynchronous loading.
//
// A scene comes from a JSON scene file or a registered C++ builder; both fill a Scene through
// the same calls. While a scene is being built no lifecycle call runs; once the whole scene
// exists, Awake and then OnEnable run for its active components in creation order, and Start
// before their first Update, as for a scene authored in an editor.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"

namespace peekaro {

class Scene {
  public:
    const std::string& name() const { return name_; }
    // -1 for the persistent scene and for scenes made with CreateScene.
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    bool isBuilding() const { return building_; }  // lifecycle calls are held back meanwhile
    bool isPersistent() const { return persistent_; }

    // Creates an active object; with a parent it joins the parent's scene instead.
    template <class TTransform = Transform>
    SceneObject* CreateObject(std::string objectName, Transform* parent = nullptr) {
        return Create(std::move(objectName), parent, std::make_unique<TTransform>());
    }

    std::vector<SceneObject*> GetRootObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }
    SceneObject* FindObject(std::string_view objectName) const;  // any object, active or not

    // Engine use only.
    struct Internal;

  private:
    friend class SceneManager;
    friend struct Internal;
    friend class SceneObject;
    friend struct Component::Internal;
    SceneObject* Create(std::string objectName, Transform* parent, std::unique_ptr<Transform> t);

    std::string name_;
    int buildIndex_ = -1;
    bool loaded_ = false;
    bool building_ = false;  // lifecycle calls wait until the build is complete
    bool persistent_ = false;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

using SceneBuilder = std::function<void(Scene&)>;
// Fills `scene` from a JSON file; on failure returns false with one message naming the file,
// the JSON path and what was expected. Installed by the scene-file module.
using SceneFileLoader =
    std::function<bool(const std::string& path, Scene& scene, std::string& error)>;

struct SceneSource {
    std::string name;
    std::string jsonPath;  // either a file ...
    SceneBuilder builder;  // ... or a builder
};

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
  public:
    float progress() const { return progress_; }  // 0..1, rises over several frames
    bool isDone() const { return done_; }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    Scene* scene() const { return scene_; }  // the loaded scene; valid while it stays loaded
    GameEvent completed;

    // Engine use only.
    struct Internal;

  private:
    friend class SceneManager;
    friend struct Internal;
    float progress_ = 0;
    bool done_ = false;
    std::string error_;
    Scene* scene_ = nullptr;
};

class SceneManager {
  public:
    SceneManager();
    ~SceneManager();

    void SetBuildList(std::vector<SceneSource> list);
    void AddToBuildList(SceneSource source);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    const SceneSource* GetBuildEntry(int buildIndex) const;
    int GetBuildIndexByName(std::string_view name) const;  // exact name; -1 when absent

    static void SetFileLoader(SceneFileLoader loader);

    // Loads over at least a few frames: progress 0.3, 0.6 and 0.9 at the end of the next three
    // frames, then the scene is built on the fourth and the operation completes (1.0, done,
    // `completed` raised after sceneLoaded). Operations run one after another in the order asked.
    // Single replaces every loaded scene but the persistent one; those are unloaded
    // (OnDisable/OnDestroy) once the new scene is built and before it wakes, and the new scene
    // becomes the active one. An unknown scene or a failed build completes the operation with an
    // error (logged) and leaves what is loaded; a half-built scene is discarded.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode);
    // Builds and starts a scene within this call (tests and tools). Call it between frames: a
    // single load from inside a frame would free the caller's own scene under it.
    Scene* LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string* error = nullptr);
    // Unloads at the end of the next frame; an unknown or persistent scene fails the operation.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);

    // Creates an empty running scene, not from the build list (tests, tools).
    Scene* CreateScene(std::string name);

    Scene* GetActiveScene() const;
    void SetActiveScene(Scene* scene);
    Scene* GetSceneByName(std::string_view name) const;
    int sceneCount() const;  // loaded scenes, persistent excluded
    Scene* GetSceneAt(int index) const;
    Scene& persistentScene();
    std::vector<Scene*> AllScenes();  // loaded ones and the persistent one

    Event<Scene*> sceneLoaded;
    Event<Scene*> sceneUnloaded;

    // Engine use only: advances pending operations once per frame.
    void Tick();
    struct Internal;

  private:
    friend struct Internal;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<SceneSource> buildList_;
};

}  // namespace peekaro
