#pragma once
// Base of every behaviour placed on a scene object.
//
// Lifecycle, in the order the engine calls it:
//   Awake      once, when the object is first active (after the whole scene is built when the
//              component comes from a scene being loaded; at once when added at run time)
//   OnEnable   every time the component becomes enabled and its object active in the hierarchy
//   Start      once, before the component's first Update
//   Update / LateUpdate   every frame while enabled and active
//   OnDisable  every time it stops being enabled-and-active, and before OnDestroy
//   OnDestroy  once, when destroyed (at the end of the frame of the Destroy call)
// Disabling a component or deactivating its object stops the routines it runs.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace peekaro {

class SceneObject;
class Transform;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject* sceneObject() const { return owner_; }
    Transform* transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    // Registered type name ("DetectableObject"); used by scene files and logs.
    virtual const char* TypeName() const { return "Component"; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Starts a routine owned by this component. It runs at once until its first wait. Starting
    // one on a component that is not active and enabled logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    // Ends the routine (and the routines nested in it); the handle is reset.
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Delayed calls by name, fired after `seconds` of game time (Invoke) or every `rate` seconds
    // after a first `delay` (InvokeRepeating), in the frame's delayed-call phase and never in the
    // frame they were scheduled in. They stop with the component like routines; on a component
    // that is not active and enabled they are refused with a warning. A rate of 0 or less is an
    // error.
    void Invoke(std::string name, std::function<void()> fn, float seconds);
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    template <class T>
    T* GetComponent() const;

    // Engine use only.
    struct Internal;

  private:
    friend class SceneObject;
    friend struct Internal;
    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool running_ = false;  // OnEnable called and OnDisable not yet
    bool destroyPending_ = false;
    bool dying_ = false;        // its destruction is being carried out; no more lifecycle
    uint64_t order_ = 0;        // creation order; Update runs in this order
    int32_t updateSlot_ = -1;   // index in the engine's running list
    int32_t pendingSlot_ = -1;  // index in the list of those joining it after the pass
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<uint64_t> invokes_;  // ids of delayed calls
};

}  // namespace peekaro
