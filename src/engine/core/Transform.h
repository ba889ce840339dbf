#pragma once
// Position, rotation and scale in a parent hierarchy. The parent-child relation also orders
// drawing of interface elements (sibling index).

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace peekaro {

class Transform : public Component {
  public:
    const char* TypeName() const override { return "Transform"; }
    virtual bool IsRectTransform() const { return false; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(Quat q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;  // world
    void SetPosition(Vec3 world);
    Quat rotation() const;  // world
    void SetRotation(Quat world);
    Vec3 lossyScale() const;   // world scale, ignoring rotation skew
    Vec3 eulerAngles() const;  // world, degrees in [0, 360); Z, then X, then Y as FromEuler
    void SetEulerAngles(Vec3 degrees);

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec3 TransformVector(Vec3 local) const;  // rotation and scale, no translation
    Vec3 InverseTransformVector(Vec3 world) const;

    Transform* parent() const { return parent_; }
    // Reparents; with worldPositionStays the world position, rotation and scale are kept.
    // A null parent makes the object a root of its scene. Cycles are refused (logged).
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    Transform* Find(std::string_view childName) const;  // direct children; "a/b" walks down
    Transform* root() const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Bumped on every change of this transform or an ancestor's; lets caches test staleness.
    uint64_t version() const;
    // The newest stamp given to any transform; while it stays the same, no transform changed.
    static uint64_t latestVersion();

  protected:
    void Touch();

  private:
    friend class SceneObject;
    friend class Scene;
    friend struct Component::Internal;
    Vec3 ToParent(Vec3 p) const;
    Vec3 FromParent(Vec3 p) const;

    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Stamp of this transform's own last change from one engine-wide counter; version() is the
    // newest stamp on the way to the root, so a change costs nothing for the descendants.
    uint64_t version_ = 0;
};

}  // namespace peekaro
