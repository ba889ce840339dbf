#pragma once
// Copies of scene objects at run time, made by the same field readers and writers that scene
// files use.
//
//   std::string error;
//   SceneObject* copy = serialize::Instantiate(*original, container, error);
//
// The copy has the original's descendants in their order, with names, tags, layers, active
// flags, transforms (RectTransforms stay RectTransforms) and every component of a registered,
// creatable type with all its registered fields and its enabled flag. The root keeps the
// original's local position, rotation and scale, now relative to `parent` (a null parent makes
// it a root of the original's scene); the descendants keep theirs relative to their copied
// parents. A parent in another scene puts the copy in that scene.
//
// References:
//   - to the original or one of its descendants point at the corresponding copy (fields, lists
//     and event bindings alike);
//   - to any other object of a loaded scene keep pointing at that object, as in the original;
//   - to objects already destroyed stay empty.
// Values held by std::shared_ptr whose codec shares them (records such as level data) are the
// same value in the copy, not a duplicate; see SharedValues below.
//
// Left out, as a scene file leaves them out: components of unregistered types, fields without
// a registered getter, and listeners that code added to events.
//
// In a running scene the copy's components get Awake and OnEnable once the whole copy is built,
// before this returns; Start comes before their first Update, so fields set on the copy right
// after the call are in place for Start. On failure (a field that cannot be read back) the
// result is null with the reason in `error` and nothing of the copy remains.

#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/SceneObject.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro::serialize {

SceneObject* Instantiate(const SceneObject& original, Transform* parent, std::string& error);

// How a codec passes a shared value through a copy by identity. While Instantiate writes the
// original's fields, Share stores the pointer and gives a token; while it reads them into the
// copy, Take returns the stored pointer for that token. Outside a copy Share returns null and
// Take returns null, so a codec then writes and reads its value's ordinary form:
//
//   static Json Write(const std::shared_ptr<Record>& r, SaveContext& ctx) {
//       if (Json token = SharedValues::Share(r); !token.is_null()) return token;
//       ...
//   }
//   static bool Read(const Json& j, std::shared_ptr<Record>& out, ...) {
//       if (auto shared = SharedValues::Take<Record>(j)) { out = shared; return true; }
//       ...
//   }
class SharedValues {
  public:
    template <class T>
    static Json Share(const std::shared_ptr<T>& value) {
        return ShareErased(
            std::static_pointer_cast<void>(std::const_pointer_cast<std::remove_const_t<T>>(value)),
            std::type_index(typeid(T)));
    }
    template <class T>
    static std::shared_ptr<T> Take(const Json& token) {
        return std::static_pointer_cast<T>(TakeErased(token, std::type_index(typeid(T))));
    }

  private:
    static Json ShareErased(std::shared_ptr<void> value, std::type_index type);
    static std::shared_ptr<void> TakeErased(const Json& token, std::type_index type);
};

}  // namespace peekaro::serialize
