// Scene-file names and fields of the colliders.

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {
namespace {

// The base's fields as members of a derived type, which is what the builder takes.
template <class T, class F>
F T::*AsMemberOf(F Collider2D::*member) {
    return static_cast<F T::*>(member);
}

}  // namespace

PEEKARO_REGISTER_COMPONENT(Collider2D, [](auto& t) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
});

PEEKARO_REGISTER_COMPONENT(BoxCollider2D, [](auto& t) {
    t.Field("size", &BoxCollider2D::size)
        .Field("offset", AsMemberOf<BoxCollider2D>(&Collider2D::offset))
        .Field("isTrigger", AsMemberOf<BoxCollider2D>(&Collider2D::isTrigger));
});

PEEKARO_REGISTER_COMPONENT(CircleCollider2D, [](auto& t) {
    t.Field("radius", &CircleCollider2D::radius)
        .Field("offset", AsMemberOf<CircleCollider2D>(&Collider2D::offset))
        .Field("isTrigger", AsMemberOf<CircleCollider2D>(&Collider2D::isTrigger));
});

}  // namespace peekaro
