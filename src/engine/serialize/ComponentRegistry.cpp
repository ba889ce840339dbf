/*
 * Keeps the component types and enums that were registered and finds them by name, by C++ type or
 * from a live component. The registry owns its types in a list that never shrinks, while two maps
 * point to the latest registration for each name and C++ type, so a ComponentType pointer survives
 * a later registration. Loading and saving use these lookups to turn names in a file into types
 * and back. The remaining helpers make readable type labels and check the form of references.
 */
#include "engine/serialize/ComponentRegistry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/log/Log.h"

namespace peekaro::serialize {

namespace {

// Works for fields and operations alike, as both have a `name`. An empty list gives "none", so a
// message never ends in empty brackets.
std::string JoinNames(const auto& items) {
    std::string out;
    for (const auto& item : items) {
        if (!out.empty()) out += ", ";
        out += item.name;
    }
    return out.empty() ? "none" : out;
}

}  // namespace

// The result points into the field vector, so a later AddField can invalidate it.
const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
    for (const auto& f : fields_)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OperationInfo* ComponentType::FindOperation(std::string_view opName) const {
    for (const auto& op : operations_)
        if (op.name == opName) return &op;
    return nullptr;
}

std::string ComponentType::OperationList() const {
    return JoinNames(operations_);
}
std::string ComponentType::FieldList() const {
    return JoinNames(fields_);
}

// A field of the same name is replaced in place, so it keeps its position in the order of
// fields().
void ComponentType::AddField(FieldInfo field) {
    for (auto& f : fields_)
        if (f.name == field.name) {
            f = std::move(field);
            return;
        }
    fields_.push_back(std::move(field));
}

// Only the name is compared, not the parameters: adding "Show" with one parameter replaces a
// "Show" without any.
void ComponentType::AddOperation(OperationInfo op) {
    for (auto& o : operations_)
        if (o.name == op.name) {
            o = std::move(op);
            return;
        }
    operations_.push_back(std::move(op));
}

// Built on the first call, so it exists whenever a Register function runs.
ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

const ComponentType* ComponentRegistry::Find(std::string_view typeName) const {
    auto it = byName_.find(std::string(typeName));
    return it == byName_.end() ? nullptr : it->second;
}

// Matches the exact type only; a subclass of a registered type gives null here. TypeOf handles
// that case.
const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::TypeOf(const Component& c) const {
    if (const ComponentType* exact = FindByType(std::type_index(typeid(c)))) return exact;
    // Types whose name was taken over by a later registration are skipped, so the name of the
    // result leads back to the same type through Find.
    for (const auto& t : types_)
        if (byName_.count(t->name()) && byName_.at(t->name()) == t.get() && t->IsInstance(c))
            return t.get();
    return nullptr;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
    std::vector<const ComponentType*> out;
    // A replaced type is still in the list, but Find no longer returns it, so each name appears
    // once, in order of registration.
    for (const auto& t : types_)
        if (Find(t->name()) == t.get()) out.push_back(t.get());
    return out;
}

ComponentType& ComponentRegistry::Register(std::string typeName, std::type_index type) {
    if (byName_.count(typeName))
        log::Warning("component type {} is registered twice; the later registration is used",
                     typeName);
    // The earlier type stays owned by the list even when its name is taken, because pointers to it
    // may still be in use.
    types_.push_back(std::make_unique<ComponentType>(typeName, type));
    ComponentType* t = types_.back().get();
    byName_[typeName] = t;
    // One C++ type registered under two names can be found by both, but FindByType gives the later
    // one.
    byType_[type] = t;
    return *t;
}

// Component and Transform have fixed labels that need no registration. Other types use their
// registered name, else the last part of the C++ name: "peekaro::Vec2" becomes "Vec2".
std::string TypeLabel(std::type_index type) {
    if (type == std::type_index(typeid(Component))) return "component";
    if (type == std::type_index(typeid(Transform))) return "Transform";
    if (const ComponentType* t = ComponentRegistry::Instance().FindByType(type)) return t->name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = (status == 0 && demangled) ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is freed here, after the copy into
    // `out`. Freeing null after a failure does nothing.
    std::free(demangled);
    size_t at = out.rfind("::");
    return at == std::string::npos ? out : out.substr(at + 2);
}

// A registered name matches by C++ type first, so a subclass earlier in the object's list is
// returned before an exact match. An unregistered name is compared with TypeName() alone.
Component* FindComponentByTypeName(const SceneObject& object, std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Instance().Find(typeName);
    for (const auto& c : object.components())
        if (type ? type->IsInstance(*c) : typeName == c->TypeName()) return c.get();
    if (type)  // an unregistered subclass that names itself so
        for (const auto& c : object.components())
            if (typeName == c->TypeName()) return c.get();
    return nullptr;
}

// An unregistered subclass of a registered type is saved under the registered base's name, which a
// load can find again.
std::string SavedTypeName(const Component& component) {
    if (const ComponentType* t = ComponentRegistry::Instance().TypeOf(component)) return t->name();
    return component.TypeName();
}

// Accepts {"ref": "door"} with an optional "component" string and rejects any other key.
// `component` is left empty when not given; `id` is set only on success, but `component` may have
// changed on failure.
bool ParseRefJson(const Json& j, std::string& id, std::string& component) {
    if (!j.is_object()) return false;
    auto ref = j.find("ref");
    if (ref == j.end() || !ref->is_string() || ref->get_ref<const std::string&>().empty())
        return false;
    component.clear();
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "ref") continue;
        if (it.key() != "component" || !it->is_string()) return false;
        component = it->get<std::string>();
    }
    id = ref->get<std::string>();
    return true;
}

// ---- enums ----

namespace {
std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>>& Enums() {
    static std::unordered_map<std::type_index, std::unique_ptr<EnumInfo>> enums;
    return enums;
}
}  // namespace

const int64_t* EnumInfo::Find(std::string_view member) const {
    for (const auto& [name, value] : members)
        if (name == member) return &value;
    return nullptr;
}

// When two members share a value, the one listed first gives the name.
const std::string* EnumInfo::NameOf(int64_t value) const {
    for (const auto& [name, v] : members)
        if (v == value) return &name;
    return nullptr;
}

std::string EnumInfo::MemberList() const {
    std::string out;
    for (const auto& m : members) {
        if (!out.empty()) out += ", ";
        out += m.first;
    }
    return out;
}

const EnumInfo& RegisterEnumInfo(std::type_index type, std::string name,
                                 std::vector<std::pair<std::string, int64_t>> members) {
    auto& slot = Enums()[type];
    // Registering an enum again destroys the earlier EnumInfo, so references and pointers to it
    // must not be kept across this call.
    slot = std::make_unique<EnumInfo>(EnumInfo{std::move(name), std::move(members)});
    return *slot;
}

const EnumInfo* FindEnumInfo(std::type_index type) {
    auto& enums = Enums();
    auto it = enums.find(type);
    return it == enums.end() ? nullptr : it->second.get();
}

}  // namespace peekaro::serialize
