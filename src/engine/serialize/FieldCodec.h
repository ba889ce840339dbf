#pragma once
// How one JSON value becomes a field of a given type, and back.
//
//   template <> struct FieldCodec<MyType> {
//       static bool Read(const Json& j, MyType& out, LoadContext& ctx, std::string& expected);
//       static Json Write(const MyType& value, SaveContext& ctx);
//   };
//
// Read returns false with `expected` saying what was expected ("a number"); the caller turns
// that into the load's error at the current JSON path. A codec that reads nested values (a
// list) may record the error itself with ctx.Fail at the nested path; the first error stands.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/EnumRegistry.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro::serialize {

template <class F>
struct FieldCodec;

// Reads one value with its codec; on failure records the error at the current path.
template <class F>
bool ReadValue(const Json& j, F& out, LoadContext& ctx) {
    std::string expected;
    if (FieldCodec<F>::Read(j, out, ctx, expected)) return true;
    if (!ctx.failed()) ctx.Fail(expected.empty() ? "a valid value" : expected, j);
    return false;
}

template <class F>
Json WriteValue(const F& value, SaveContext& ctx) {
    return FieldCodec<F>::Write(value, ctx);
}

// Reads a number from either kind of JSON number.
bool ReadNumber(const Json& j, double& out);
// The double with the shortest decimal form that reads back as `v` (0.1f is written 0.1, not
// 0.10000000149011612); 0 for a value that is not finite.
double WritableFloat(float v);

template <>
struct FieldCodec<bool> {
    static bool Read(const Json& j, bool& out, LoadContext&, std::string& expected) {
        if (!j.is_boolean()) {
            expected = "true or false";
            return false;
        }
        out = j.get<bool>();
        return true;
    }
    static Json Write(bool v, SaveContext&) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldCodec<I> {
    static bool Read(const Json& j, I& out, LoadContext&, std::string& expected) {
        expected = "an integer";
        if (j.is_number_integer()) {
            if constexpr (std::is_signed_v<I>) {
                if (j.is_number_unsigned()) {
                    uint64_t v = j.get<uint64_t>();
                    if (v > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                        return Range(expected);
                    out = static_cast<I>(v);
                    return true;
                }
                int64_t v = j.get<int64_t>();
                if (v < static_cast<int64_t>(std::numeric_limits<I>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<I>::max()))
                    return Range(expected);
                out = static_cast<I>(v);
                return true;
            } else {
                if (!j.is_number_unsigned()) {
                    expected = "a non-negative integer";
                    return false;
                }
                uint64_t v = j.get<uint64_t>();
                if (v > static_cast<uint64_t>(std::numeric_limits<I>::max()))
                    return Range(expected);
                out = static_cast<I>(v);
                return true;
            }
        }
        return false;
    }
    static Json Write(I v, SaveContext&) { return v; }

  private:
    static bool Range(std::string& expected) {
        expected = "an integer from " + std::to_string(std::numeric_limits<I>::min()) + " to " +
                   std::to_string(std::numeric_limits<I>::max());
        return false;
    }
};

template <class D>
requires std::is_floating_point_v<D>
struct FieldCodec<D> {
    static bool Read(const Json& j, D& out, LoadContext&, std::string& expected) {
        double v = 0;
        if (!ReadNumber(j, v)) {
            expected = "a number";
            return false;
        }
        out = static_cast<D>(v);
        return true;
    }
    static Json Write(D v, SaveContext&) {
        if constexpr (std::is_same_v<D, float>) return WritableFloat(v);
        if (!std::isfinite(v)) return 0.0;
        return static_cast<double>(v);
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const Json& j, std::string& out, LoadContext&, std::string& expected) {
        if (!j.is_string()) {
            expected = "a string";
            return false;
        }
        out = j.get<std::string>();
        return true;
    }
    static Json Write(const std::string& v, SaveContext&) { return v; }
};

// [x, y] or {"x": .., "y": ..}
template <>
struct FieldCodec<Vec2> {
    static bool Read(const Json& j, Vec2& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Vec2& v, SaveContext&);
};
// [x, y, z], [x, y] (z = 0) or {"x": .., "y": .., "z": ..}
template <>
struct FieldCodec<Vec3> {
    static bool Read(const Json& j, Vec3& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Vec3& v, SaveContext&);
};
// z degrees, [x, y, z] euler degrees, or {"x","y","z","w"} quaternion
template <>
struct FieldCodec<Quat> {
    static bool Read(const Json& j, Quat& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Quat& v, SaveContext&);
};
// "#rrggbb", "#rrggbbaa", [r, g, b] / [r, g, b, a] or {"r","g","b","a"} with 0..1 channels
template <>
struct FieldCodec<Color> {
    static bool Read(const Json& j, Color& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Color& v, SaveContext&);
};
// {"x", "y", "width", "height"}
template <>
struct FieldCodec<Rect> {
    static bool Read(const Json& j, Rect& out, LoadContext& ctx, std::string& expected);
    static Json Write(const Rect& v, SaveContext&);
};

// Enums registered with RegisterEnum, by member name.
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static bool Read(const Json& j, E& out, LoadContext&, std::string& expected) {
        const EnumInfo* info = FindEnumInfo(std::type_index(typeid(E)));
        if (!info) {
            expected = "a value of an enum type that is registered with RegisterEnum";
            return false;
        }
        if (j.is_string()) {
            if (const int64_t* v = info->Find(j.get_ref<const std::string&>())) {
                out = static_cast<E>(*v);
                return true;
            }
        }
        expected = "a member of " + info->name + " (" + info->MemberList() + ")";
        return false;
    }
    static Json Write(E v, SaveContext&) {
        if (const EnumInfo* info = FindEnumInfo(std::type_index(typeid(E))))
            if (const std::string* name = info->NameOf(static_cast<int64_t>(v))) return *name;
        return static_cast<int64_t>(v);
    }
};

template <class F>
struct FieldCodec<std::vector<F>> {
    static bool Read(const Json& j, std::vector<F>& out, LoadContext& ctx, std::string& expected) {
        if (!j.is_array()) {
            expected = "a list";
            return false;
        }
        // Sized first: references resolved in the second pass point at the elements.
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            auto scope = ctx.Index(i);
            if (!ReadValue(j[i], out[i], ctx)) return false;
        }
        return true;
    }
    static Json Write(const std::vector<F>& v, SaveContext& ctx) {
        Json out = Json::array();
        for (const auto& e : v) out.push_back(FieldCodec<F>::Write(e, ctx));
        return out;
    }
};

// ---- references ----

// Registered type name for messages ("Animator"), or a readable fallback.
std::string TypeLabel(std::type_index type);
// The component of `object` that scene files call `typeName`: an instance of the registered
// type of that name, else one whose TypeName() is it. Null when there is none.
Component* FindComponentByTypeName(const SceneObject& object, std::string_view typeName);
// The name a saved file uses for this component's type.
std::string SavedTypeName(const Component& component);
// Splits {"ref": "id"} / {"ref": "id", "component": "Type"}; false when it has another shape.
bool ParseRefJson(const Json& j, std::string& id, std::string& component);

// {"ref": "objectId"} or {"ref": "objectId", "component": "Type"}; null for an empty reference.
template <class T>
struct FieldCodec<Ref<T>> {
    static bool Read(const Json& j, Ref<T>& out, LoadContext& ctx, std::string& expected) {
        out.reset();
        if (j.is_null()) return true;
        std::string id, component;
        if (!ParseRefJson(j, id, component)) {
            expected =
                R"(a reference like {"ref": "objectId"} or {"ref": "objectId", "component": "Type"})";
            return false;
        }
        ctx.DeferRef(std::move(id), j, [&out, component](SceneObject& target, std::string& why) {
            return Resolve(target, component, out, why);
        });
        return true;
    }
    static Json Write(const Ref<T>& r, SaveContext& ctx) {
        T* target = r.get();
        if (!target) return nullptr;
        const SceneObject* object = nullptr;
        const Component* component = nullptr;
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            object = target;
        } else {
            component = target;
            object = target->sceneObject();
        }
        std::string id = ctx.IdOf(object);
        if (id.empty()) return nullptr;  // points outside what is saved
        Json out = {{"ref", id}};
        if (component && !std::is_base_of_v<Transform, T>)
            out["component"] = SavedTypeName(*component);
        return out;
    }

  private:
    static bool Resolve(SceneObject& target, const std::string& component, Ref<T>& out,
                        std::string& why) {
        if constexpr (std::is_base_of_v<SceneObject, T>) {
            if (!component.empty()) {
                why = "a reference to an object, without \"component\"";
                return false;
            }
            out = &target;
            return true;
        } else {
            Component* found = nullptr;
            if (component.empty()) {
                if constexpr (std::is_base_of_v<Transform, T>) {
                    found = target.transform();
                } else {
                    for (auto& c : target.components())
                        if (dynamic_cast<T*>(c.get())) {
                            found = c.get();
                            break;
                        }
                }
            } else {
                found = FindComponentByTypeName(target, component);
                if (!found) {
                    why = "an object with a component " + component;
                    return false;
                }
            }
            T* typed = dynamic_cast<T*>(found);
            if (!typed) {
                why = "an object with a component " +
                      (component.empty()
                           ? TypeLabel(std::type_index(typeid(T)))
                           : component + " that is a " + TypeLabel(std::type_index(typeid(T))));
                return false;
            }
            out = typed;
            return true;
        }
    }
};

}  // namespace peekaro::serialize
