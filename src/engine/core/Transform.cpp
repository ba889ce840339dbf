/*
 * Keeps the transform tree and converts positions, rotations and scales between local and world
 * space. Only local values are stored: world values are worked out on request by walking up
 * parent_, and the world setters convert to local before storing. Changes call Touch, which stamps
 * the transform from one shared counter, so version() reveals a change anywhere up the chain
 * without descendants being visited. SetParent changes both sides of a parent link together, then
 * brings scene and active state into line.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "private/EngineInternal.h"

namespace peekaro {
namespace {

uint64_t gVersionCounter = 0;

float SafeInverse(float v) {
    // A zero scale has no inverse; using 0 keeps infinities and NaN out of the results, and that
    // axis collapses to 0.
    return v == 0 ? 0.0f : 1.0f / v;
}

Vec3 Inverse(Vec3 s) {
    return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360.0f, which must become 0 to stay in
    // range. An ordinary -30 becomes 330 on the line before.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

void Transform::Touch() {
    version_ = ++gVersionCounter;
}

uint64_t Transform::latestVersion() {
    return gVersionCounter;
}

uint64_t Transform::version() const {
    uint64_t v = version_;
    // Stamps come from a shared rising counter, so the largest one in the chain belongs to the
    // latest change that affects this transform.
    for (const Transform* t = parent_; t; t = t->parent_) v = std::max(v, t->version_);
    return v;
}

Vec3 Transform::ToParent(Vec3 p) const {
    // Scale, then rotate, then move: with scale 2 and position x = 10, local x = 3 becomes 16.
    // FromParent undoes the steps in reverse, (16 - 10) * 0.5 = 3.
    return localRotation_.Rotate(Vec3::Scale(localScale_, p)) + localPosition_;
}

Vec3 Transform::FromParent(Vec3 p) const {
    return Vec3::Scale(Inverse(localScale_), localRotation_.Inverse().Rotate(p - localPosition_));
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    Touch();
}

void Transform::SetLocalRotation(Quat q) {
    localRotation_ = q;
    Touch();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    Touch();
}

Vec3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quat Transform::rotation() const {
    Quat q = localRotation_;
    // Each ancestor multiplies from the left, so the rotation nearest to this transform is applied
    // first.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation_ * q;
    return q;
}

void Transform::SetRotation(Quat world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    // Scales are multiplied axis by axis and rotations are ignored, so under a rotated child of an
    // unevenly scaled parent the result is only an approximation.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(t->localScale_, s);
    return s;
}

// Rotation order Z, then X, then Y, matching Quat::FromEuler; angles in [0, 360).
Vec3 Transform::eulerAngles() const {
    Quat q = rotation();
    const float rad = 57.29577951308232f;
    // This is minus the sine of the X angle: a 30 degree turn about X gives -0.5, and asin(0.5)
    // returns the 30.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float x, y, z;
    if (std::fabs(m12) < 0.99999f) {
        x = std::asin(-m12);
        y = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        z = std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.x * q.x + q.z * q.z));
    } else {
        // With X at 90 or -90 degrees, Y and Z turn about the same axis and cannot be told apart,
        // so Z is set to 0 and Y takes the whole turn.
        x = m12 < 0 ? 1.5707963f : -1.5707963f;
        y = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        z = 0;
    }
    return {Wrap360(x * rad), Wrap360(y * rad), Wrap360(z * rad)};
}

void Transform::SetEulerAngles(Vec3 degrees) {
    SetRotation(Quat::FromEuler(degrees.x, degrees.y, degrees.z));
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 p = local;
    for (const Transform* t = this; t; t = t->parent_) p = t->ToParent(p);
    return p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    // The recursion reaches the root first, so the outermost transform is undone first, the
    // reverse of TransformPoint.
    Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    return FromParent(p);
}

Vec3 Transform::TransformVector(Vec3 local) const {
    Vec3 v = local;
    // Same walk as TransformPoint without the positions, so a vector is scaled and rotated but not
    // moved.
    for (const Transform* t = this; t; t = t->parent_)
        v = t->localRotation_.Rotate(Vec3::Scale(t->localScale_, v));
    return v;
}

Vec3 Transform::InverseTransformVector(Vec3 world) const {
    Vec3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    return Vec3::Scale(Inverse(localScale_), localRotation_.Inverse().Rotate(v));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    SceneObject* self = sceneObject();
    if (!self) return;
    // IsChildOf counts a transform as its own child, so this also rejects parenting to itself. A
    // loop would make every walk up parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        log::Error("SetParent: \"{}\" cannot become a child of its own descendant \"{}\"",
                   self->name, newParent->sceneObject() ? newParent->sceneObject()->name : "");
        return;
    }
    SceneObject* newOwner = newParent ? newParent->sceneObject() : nullptr;
    if (Component::Internal::dying(*self) || (newOwner && Component::Internal::dying(*newOwner))) {
        log::Error("SetParent: \"{}\" or its new parent is being destroyed", self->name);
        return;
    }
    // The world pose must be read before the links change, since it is computed through the old
    // parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    if (parent_) {
        std::erase(parent_->children_, this);
        parent_->Touch();
    }
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(this);
        newParent->Touch();
    }
    if (worldPositionStays) {
        // Example: at world x = 5 under a parent at x = 3 with scale 2 and no rotation, local x
        // becomes (5 - 3) * 0.5 = 1, and a world scale of 1 becomes 0.5. Without
        // worldPositionStays the local values are kept and the object may jump.
        localPosition_ = newParent ? newParent->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = newParent ? newParent->rotation().Inverse() * worldRot : worldRot;
        localScale_ =
            newParent ? Vec3::Scale(worldScale, Inverse(newParent->lossyScale())) : worldScale;
    }
    Touch();
    // Detaching to null does not change the scene; the object becomes a root where it is.
    if (newOwner && newOwner->scene() && newOwner->scene() != self->scene())
        Component::Internal::MoveToScene(*self, *newOwner->scene());
    Component::Internal::SpareIfLeftPending(*self);
    // Runs after relinking because the effective active state depends on the new parent.
    Component::Internal::PropagateActive(*self);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[index];
}

Transform* Transform::Find(std::string_view childName) const {
    const Transform* at = this;
    while (at) {
        // Takes one path part per pass: "Arm/Hand" looks for Arm, then for Hand below it. Only the
        // first child with a matching name is followed, with no return to a later namesake.
        size_t slash = childName.find('/');
        std::string_view part = childName.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->sceneObject() && c->sceneObject()->name == part) {
                next = c;
                break;
            }
        if (!next || slash == std::string_view::npos) return const_cast<Transform*>(next);
        childName.remove_prefix(slash + 1);
        at = next;
    }
    return nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& sib = parent_->children_;
        return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
    }
    SceneObject* self = sceneObject();
    if (!self || !self->scene()) return 0;
    int i = 0;
    // Roots have no parent list, so their index is their place among the living roots in the
    // scene's object order.
    for (auto& o : self->scene()->objects())
        if (o->IsAlive() && !o->transform()->parent_) {
            if (o.get() == self) return i;
            ++i;
        }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = sceneObject();
    if (parent_) {
        auto& sib = parent_->children_;
        // Removing first makes index the final position: moving A to 2 in A, B, C leaves B, C, and
        // inserting at 2 gives B, C, A. The clamp uses the shortened list, so larger values also
        // mean last.
        std::erase(sib, this);
        index = std::clamp(index, 0, static_cast<int>(sib.size()));
        sib.insert(sib.begin() + index, this);
        Touch();
        return;
    }
    if (!self || !self->scene()) return;
    Scene::Internal::SetRootIndex(*self->scene(), *self, index);
    Touch();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(parent_ ? childCount() : 1 << 30);
}

void RectTransform::SetAnchoredPosition(Vec2 p) {
    anchoredPosition_ = p;
    // Stamped like the other setters, so version() rises for this element and everything below it.
    Touch();
}

}  // namespace peekaro
