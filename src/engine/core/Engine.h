#pragma once
// The frame loop. One Engine is current at a time (tests make a fresh one per case): the newest;
// when it is destroyed the newest one left becomes current again.
//
// Destroying an engine first unloads every scene, the persistent one included (OnDisable and
// OnDestroy run while the systems still exist, without sceneUnloaded), then destroys the systems
// in reverse creation order, then the rest.
//
// Frame order of Step(dt):
//   input hooks -> Start of components enabled since the last frame -> Update of every
//   enabled component -> routines waiting on the next frame or on elapsed time -> due delayed
//   calls -> tween hooks -> LateUpdate -> render hooks -> routines waiting for the end of the
//   frame -> deferred destruction -> scene loading steps

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace peekaro {

enum class FramePhase { Input, Tweens, Render };

// Per-engine singletons of the subsystems (physics world, tween runner, input state, mixer...).
class EngineSystem {
  public:
    virtual ~EngineSystem() = default;
};

class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();  // aborts with a message when there is none
    static Engine* CurrentOrNull();

    void Step(float unscaledDeltaSeconds);
    void RunFrames(int frames, float step = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) Step(step);
    }

    SceneManager& scenes() { return *scenes_; }

    ListenerId AddFrameHook(FramePhase phase, std::function<void()> fn);
    void RemoveFrameHook(ListenerId id);

    template <class T>
    T& System() {
        auto& slot = systems_[std::type_index(typeid(T))];
        if (!slot) {
            // A system may create the systems it uses in its constructor; those then come first
            // in systemOrder_ and are destroyed after it.
            auto created = std::make_unique<T>();
            slot = std::move(created);
            systemOrder_.push_back(std::type_index(typeid(T)));
        }
        return static_cast<T&>(*slot);
    }
    template <class T>
    T* FindSystem() {
        auto it = systems_.find(std::type_index(typeid(T)));
        return it == systems_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    // Application events, passed to every live component.
    void SetApplicationPaused(bool paused);
    void SetApplicationFocused(bool focused);
    void Quit();  // OnApplicationQuit, then quitRequested() is true
    bool quitRequested() const { return quitRequested_; }

    // Engine use only.
    struct Internal;
    struct Impl;

  private:
    friend struct Internal;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineSystem>> systems_;
    std::vector<std::type_index> systemOrder_;
    bool quitRequested_ = false;
};

}  // namespace peekaro
