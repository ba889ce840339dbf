// Scene-file names and fields of the colliders.

#include "engine/physics/Register.h"

#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"

namespace peekaro {
namespace {

// The base's fields as members of a derived type, which is what the builder takes.
template <class T, class F>
F T::*AsMemberOf(F Collider2D::*member) {
    // `&BoxCollider2D::offset` still has the type of a Collider2D member, because the member is
    // declared in the base, so template deduction in the builder would see the wrong class.
    // Converting base to derived is always valid for member pointers.
    return static_cast<F T::*>(member);
}

}  // namespace

PEEKARO_COMPONENT_TYPE(Collider2D, [](auto& t) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
});

PEEKARO_COMPONENT_TYPE(BoxCollider2D, [](auto& t) {
    t.Field("size", &BoxCollider2D::size)
        .Field("offset", AsMemberOf<BoxCollider2D>(&Collider2D::offset))
        .Field("isTrigger", AsMemberOf<BoxCollider2D>(&Collider2D::isTrigger));
});

PEEKARO_COMPONENT_TYPE(CircleCollider2D, [](auto& t) {
    t.Field("radius", &CircleCollider2D::radius)
        .Field("offset", AsMemberOf<CircleCollider2D>(&Collider2D::offset))
        .Field("isTrigger", AsMemberOf<CircleCollider2D>(&Collider2D::isTrigger));
});

}  // namespace peekaro

namespace peekaro {

void RegisterEnginePhysics() {
    static bool registered = false;
    if (registered) return;
    // The flag is set before the calls below, so a nested call that comes back here returns at
    // once instead of recursing.
    registered = true;
    // The libraries this one builds on go first, so their registrations are done before the
    // collider types are added.
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    RegisterCollider2DComponent();
    RegisterBoxCollider2DComponent();
    RegisterCircleCollider2DComponent();
}

}  // namespace peekaro
