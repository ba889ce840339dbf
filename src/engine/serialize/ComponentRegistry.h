#pragma once
// The registry of component types that scene files can name: for each type its fields (how to
// read and write them) and its bindable operations (what event bindings may call).
//
// In a component's own source file:
//   PEEKARO_COMPONENT_TYPE(DetectableObject, [](auto& t) {
//       t.Field("uniqueIndex", &DetectableObject::uniqueIndex)
//           .Field("scrollViewIndex", &DetectableObject::scrollViewIndex)
//           .Operation("Collect", &DetectableObject::Collect);
//   });
// defines RegisterDetectableObjectComponent(), which the library's Register function (its
// Register.cpp) declares and calls; nothing is registered until then.
// Fields behind setters:
//   t.Property("anchoredPosition", [](RectTransform& r, Vec2 v) { r.SetAnchoredPosition(v); },
//              [](const RectTransform& r) { return r.anchoredPosition(); });

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneObject.h"
#include "engine/serialize/EnumRegistry.h"
#include "engine/serialize/FieldCodec.h"
#include "engine/serialize/LoadContext.h"

namespace peekaro::serialize {

struct FieldInfo {
    std::string name;
    // Reads the value into the component; false when the load failed (error in the context).
    std::function<bool(Component&, const Json&, LoadContext&)> read;
    // Empty for setter-only properties: they are not saved.
    std::function<Json(const Component&, SaveContext&)> write;
};

// An operation an event binding may call. Arguments travel as pointers to values of the
// parameter types (decayed), in order.
struct OperationInfo {
    std::string name;
    std::vector<std::type_index> params;
    std::function<void(Component&, const void* const* args)> invoke;
    // One-parameter operations: reads the binding's "arg" into a boxed parameter value.
    std::function<std::shared_ptr<void>(const Json&, LoadContext&)> readArg;
};

class ComponentType {
  public:
    ComponentType(std::string name, std::type_index type) : name_(std::move(name)), type_(type) {}

    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    const std::vector<FieldInfo>& fields() const { return fields_; }
    const FieldInfo* FindField(std::string_view fieldName) const;
    const std::vector<OperationInfo>& operations() const { return operations_; }
    const OperationInfo* FindOperation(std::string_view opName) const;
    std::string OperationList() const;  // "A, B" for messages
    std::string FieldList() const;
    // Abstract or not default-constructible types can be referenced but not placed by a file.
    bool canCreate() const { return static_cast<bool>(create_); }
    Component* AddTo(SceneObject& object) const { return create_ ? create_(object) : nullptr; }
    bool IsInstance(const Component& c) const { return isInstance_ && isInstance_(c); }

    // Registration (ComponentTypeBuilder).
    void AddField(FieldInfo field);
    void AddOperation(OperationInfo op);
    void SetFactory(std::function<Component*(SceneObject&)> create,
                    std::function<bool(const Component&)> isInstance) {
        create_ = std::move(create);
        isInstance_ = std::move(isInstance);
    }

  private:
    std::string name_;
    std::type_index type_;
    std::vector<FieldInfo> fields_;
    std::vector<OperationInfo> operations_;
    std::function<Component*(SceneObject&)> create_;
    std::function<bool(const Component&)> isInstance_;
};

class ComponentRegistry {
  public:
    // One registry per process, filled by the libraries' Register functions.
    static ComponentRegistry& Instance();

    const ComponentType* Find(std::string_view typeName) const;
    const ComponentType* FindByType(std::type_index type) const;
    // The registered type of this component's dynamic type, else of the nearest registered base
    // that it is an instance of (first registered wins).
    const ComponentType* TypeOf(const Component& c) const;
    std::vector<const ComponentType*> All() const;

    // Registering a name again replaces the earlier type (logged).
    ComponentType& Register(std::string typeName, std::type_index type);

  private:
    ComponentRegistry() = default;
    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, ComponentType*> byName_;
    std::unordered_map<std::type_index, ComponentType*> byType_;
};

namespace detail {

template <class A>
std::shared_ptr<void> ReadBoxedArg(const Json& j, LoadContext& ctx) {
    auto box = std::make_shared<std::decay_t<A>>();
    if (!ReadValue(j, *box, ctx)) return nullptr;
    return box;
}

template <class T, class Fn, class... A, size_t... I>
void CallWith(T& target, Fn fn, const void* const* args, std::index_sequence<I...>) {
    (target.*fn)(*static_cast<const std::decay_t<A>*>(args[I])...);
}

// The value type a property setter takes: the last parameter of a callable (T&, value) or of
// a member function (value).
template <class M>
struct CallableSetterValue;
template <class C, class R, class Obj, class A>
struct CallableSetterValue<R (C::*)(Obj, A) const> {
    using type = std::decay_t<A>;
};
template <class C, class R, class Obj, class A>
struct CallableSetterValue<R (C::*)(Obj, A)> {
    using type = std::decay_t<A>;
};
template <class Set>
struct SetterValue {
    using type = typename CallableSetterValue<decltype(&Set::operator())>::type;
};
template <class C, class R, class A>
struct SetterValue<R (C::*)(A)> {
    using type = std::decay_t<A>;
};
template <class R, class Obj, class A>
struct SetterValue<R (*)(Obj, A)> {
    using type = std::decay_t<A>;
};

// Why a binding of `op` does not fit an event with these argument types; empty when it fits.
std::string BindingMismatch(const OperationInfo& op, const std::vector<std::type_index>& eventArgs,
                            bool hasArg);

// Reads one event's bindings and defers their wiring to the second pass. `wire` receives the
// resolved component, operation and boxed "arg" for each binding. The bindings are remembered
// for the event at `event` so that a saved scene writes them again.
using WireFn =
    std::function<void(Component& target, const OperationInfo& op, std::shared_ptr<void> arg)>;
bool ReadBindings(const Json& j, const void* event, const std::vector<std::type_index>& eventArgs,
                  LoadContext& ctx, std::string& expected, WireFn wire);

// A binding as a file wrote it, with its target resolved.
struct BindingRecord {
    Ref<SceneObject> target;
    std::string component;
    std::string call;
    Json arg;  // discarded when the binding has none
};
// The bindings a load set up on the event at `event`, while the component holding it lives and
// the event still has exactly those persistent listeners; else null.
const std::vector<BindingRecord>* FindBindings(const void* event, size_t persistentListeners);
Json WriteBindings(const std::vector<BindingRecord>& bindings, SaveContext& ctx);

}  // namespace detail

// Event bindings: [{"target": "objectId", "component": "Type", "call": "Operation"}], with
// "arg": value for an operation of one parameter given in the file. An operation without
// "arg" is called with no arguments, or with the event's arguments when its parameters are
// the event's. The listeners are persistent: code that clears its own handlers keeps them.
template <class... A>
struct FieldCodec<Event<A...>> {
    static bool Read(const Json& j, Event<A...>& out, LoadContext& ctx, std::string& expected) {
        static const std::vector<std::type_index> eventArgs{
            std::type_index(typeid(std::decay_t<A>))...};
        return detail::ReadBindings(
            j, &out, eventArgs, ctx, expected,
            [&out](Component& target, const OperationInfo& op, std::shared_ptr<void> arg) {
                Ref<Component> ref(&target);
                auto invoke = op.invoke;
                const bool passEventArgs =
                    !arg && op.params.size() == sizeof...(A) && sizeof...(A) > 0;
                out.AddPersistentListener([ref, invoke, arg, passEventArgs](A... args) {
                    Component* c = ref.get();
                    if (!c) return;
                    if (arg) {
                        const void* one[] = {arg.get()};
                        invoke(*c, one);
                    } else if (passEventArgs) {
                        std::array<const void*, sizeof...(A) + 1> all{
                            static_cast<const void*>(&args)..., nullptr};
                        invoke(*c, all.data());
                    } else {
                        invoke(*c, nullptr);
                    }
                });
            });
    }
    // Bindings that a file set up are written back; listeners added by code are not.
    static Json Write(const Event<A...>& e, SaveContext& ctx) {
        const auto* bindings = detail::FindBindings(&e, e.PersistentListenerCount());
        return bindings ? detail::WriteBindings(*bindings, ctx) : Json();
    }
};

template <class T>
class ComponentTypeBuilder {
  public:
    // Registers T under typeName; a qualified name ("ui::Button") registers its last part.
    explicit ComponentTypeBuilder(const char* typeName)
        : type_(&ComponentRegistry::Instance().Register(LastPart(typeName),
                                                        std::type_index(typeid(T)))) {
        static_assert(std::is_base_of_v<Component, T>, "a registered type must be a Component");
        std::function<Component*(SceneObject&)> create;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            create = [](SceneObject& o) -> Component* { return o.AddComponent<T>(); };
        type_->SetFactory(std::move(create),
                          [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
    }

    template <class F>
    ComponentTypeBuilder& Field(const char* name, F T::*member) {
        FieldInfo f;
        f.name = name;
        f.read = [member](Component& c, const Json& j, LoadContext& ctx) {
            return ReadValue(j, static_cast<T&>(c).*member, ctx);
        };
        f.write = [member](const Component& c, SaveContext& ctx) {
            return WriteValue(static_cast<const T&>(c).*member, ctx);
        };
        type_->AddField(std::move(f));
        return *this;
    }

    // A field behind a setter: a callable (T&, value) or a member function, and optionally a
    // getter (a callable (const T&) or a const member function) so that it is saved too.
    //   t.Property("anchoredPosition", &RectTransform::SetAnchoredPosition,
    //              &RectTransform::anchoredPosition);
    //   t.Property("enabled", [](Button& b, bool on) { b.SetEnabled(on); });
    // Values that hold references reach the setter after the second pass, once resolved.
    template <class Set>
    requires(!std::is_null_pointer_v<Set>) ComponentTypeBuilder& Property(const char* name,
                                                                          Set set) {
        using F = typename detail::SetterValue<Set>::type;
        return AddProperty<F>(name, WrapSetter<F>(std::move(set)), nullptr);
    }
    template <class Set, class Get>
    ComponentTypeBuilder& Property(const char* name, Set set, Get get) {
        using F = typename detail::SetterValue<Set>::type;
        return AddProperty<F>(name, WrapSetter<F>(std::move(set)),
                              [get](const T& target) { return F(std::invoke(get, target)); });
    }
    // The same with the value type named: t.template Property<Vec2>(name, set, get).
    template <class F>
    ComponentTypeBuilder& Property(const char* name, std::function<void(T&, const F&)> set,
                                   std::function<F(const T&)> get = nullptr) {
        return AddProperty<F>(name, std::move(set), std::move(get));
    }

    template <class... A>
    ComponentTypeBuilder& Operation(const char* name, void (T::*fn)(A...)) {
        return AddOperation<decltype(fn), A...>(name, fn);
    }
    template <class... A>
    ComponentTypeBuilder& Operation(const char* name, void (T::*fn)(A...) const) {
        return AddOperation<decltype(fn), A...>(name, fn);
    }

    // A bindable operation written as a function (for members of a base class, overloads, ...).
    ComponentTypeBuilder& Operation(const char* name, std::function<void(T&)> fn) {
        OperationInfo op;
        op.name = name;
        op.invoke = [fn](Component& c, const void* const*) { fn(static_cast<T&>(c)); };
        type_->AddOperation(std::move(op));
        return *this;
    }

    ComponentType& type() { return *type_; }

  private:
    template <class Fn, class... A>
    ComponentTypeBuilder& AddOperation(const char* name, Fn fn) {
        OperationInfo op;
        op.name = name;
        op.params = {std::type_index(typeid(std::decay_t<A>))...};
        op.invoke = [fn](Component& c, const void* const* args) {
            detail::CallWith<T, Fn, A...>(static_cast<T&>(c), fn, args,
                                          std::index_sequence_for<A...>{});
        };
        if constexpr (sizeof...(A) == 1) op.readArg = &detail::ReadBoxedArg<A...>;
        type_->AddOperation(std::move(op));
        return *this;
    }

    template <class F, class Set>
    static std::function<void(T&, const F&)> WrapSetter(Set set) {
        return [set](T& target, const F& value) { std::invoke(set, target, value); };
    }

    template <class F>
    ComponentTypeBuilder& AddProperty(const char* name, std::function<void(T&, const F&)> set,
                                      std::function<F(const T&)> get) {
        FieldInfo f;
        f.name = name;
        f.read = [set](Component& c, const Json& j, LoadContext& ctx) {
            auto value = std::make_shared<F>();
            const size_t before = ctx.deferredCount();
            if (!ReadValue(j, *value, ctx)) return false;
            T& target = static_cast<T&>(c);
            if (ctx.deferredCount() == before) {
                set(target, *value);
            } else {
                ctx.DeferCall(j, [set, value, &target](LoadContext&, std::string&) {
                    set(target, *value);
                    return true;
                });
            }
            return true;
        };
        if (get)
            f.write = [get](const Component& c, SaveContext& ctx) {
                return WriteValue(get(static_cast<const T&>(c)), ctx);
            };
        type_->AddField(std::move(f));
        return *this;
    }

    static std::string LastPart(std::string_view name) {
        size_t at = name.rfind("::");
        return std::string(at == std::string_view::npos ? name : name.substr(at + 2));
    }
    ComponentType* type_;
};

}  // namespace peekaro::serialize

// Defines Register<Type>Component(), which registers Type under its (unqualified) name; `...` is
// a callable taking the builder. Type is a plain name, as in the namespace where it is used.
#define PEEKARO_COMPONENT_TYPE(Type, ...) PEEKARO_COMPONENT_TYPE_AS(Type, #Type, __VA_ARGS__)

// The same under an explicit name.
#define PEEKARO_COMPONENT_TYPE_AS(Type, TypeName, ...)                             \
    void Register##Type##Component() {                                             \
        ::peekaro::serialize::ComponentTypeBuilder<Type> peekaroBuilder(TypeName); \
        (__VA_ARGS__)(peekaroBuilder);                                             \
    }                                                                              \
    static_assert(true, "a semicolon follows the macro")
