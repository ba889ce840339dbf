#pragma once
// A node of a scene: name, tag, layer, active flag, a Transform (or RectTransform for interface
// elements), children and components. Scene objects are created through Scene::CreateObject,
// owned by their scene, and destroyed with Destroy() at the end of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace peekaro {

class Scene;

class SceneObject : public Object {
  public:
    ~SceneObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    // Adds a component. On an object of a scene that is already running, Awake and OnEnable
    // (when active) run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Engine use only.
    struct Internal;

  private:
    friend class Scene;
    friend struct Internal;
    friend class Component;
    friend struct Component::Internal;
    SceneObject() = default;
    void Attach(std::unique_ptr<Component> c);

    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // kept up to date on activation and reparenting
    bool destroyPending_ = false;
    bool dying_ = false;
    Scene* scene_ = nullptr;
    size_t sceneIndex_ = 0;           // position in scene_->objects(), kept exact
    Transform* transform_ = nullptr;  // also components_[0]
    std::vector<std::unique_ptr<Component>> components_;
};

// Schedules destruction at the end of the frame: of an object with its children and components,
// or of one component. The Transform cannot be destroyed on its own. Until then the target keeps
// working, except that it gets no more Start, Update or LateUpdate. At the end of the frame the
// whole subtree gets OnDisable (those running), then OnDestroy (those that had Awake), parents
// before children and siblings in order; then every Ref to it reads empty and it is freed.
// Destroying twice is harmless.
void Destroy(Object* target);
inline void Destroy(const Ref<SceneObject>& r) {
    Destroy(r.get());
}

// Moves a root object (and its children) to the persistent scene, which survives single loads.
void DontDestroyOnLoad(SceneObject* object);

// Lookups over every loaded scene, the persistent one included.
SceneObject* FindObjectByName(std::string_view name);                // active objects only
std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag);  // active objects only
std::vector<Component*> FindAllComponents(bool includeInactive);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : FindAllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : FindAllComponents(includeInactive))
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

// ---- template definitions ----

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->sceneObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->sceneObject()->GetComponentsInChildren<T>(includeInactive))
            out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
        if (T* c = t->sceneObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace peekaro
