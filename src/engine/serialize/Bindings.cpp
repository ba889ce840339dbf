// Event bindings of scene files: which component operation an event calls when raised.

#include <algorithm>
#include <unordered_map>

#include "engine/serialize/ComponentRegistry.h"

namespace peekaro::serialize::detail {

namespace {

constexpr const char* kBindingShape =
    R"(a list of bindings like [{"target": "objectId", "component": "Type", "call": "Operation"}])";

// Gives "()" for an empty list and, for example, "(component, Transform)" for two types, using the
// labels of TypeLabel.
std::string ParamList(const std::vector<std::type_index>& types) {
    std::string out = "(";
    for (size_t i = 0; i < types.size(); ++i) {
        if (i) out += ", ";
        out += TypeLabel(types[i]);
    }
    return out + ")";
}

}  // namespace

// Checks only types and counts, before any value is read. The text it returns completes an
// "expected ..." message, so it names what would fit first and the operation's real parameters
// last.
std::string BindingMismatch(const OperationInfo& op, const std::vector<std::type_index>& eventArgs,
                            bool hasArg) {
    // With "arg" given, the event's own arguments play no part: the operation needs exactly one
    // parameter and a reader for it. ReadBindings relies on this when it calls readArg without
    // testing it.
    if (hasArg) {
        if (op.params.size() == 1 && op.readArg) return {};
        return "an operation taking one argument, as \"arg\" is given (" + op.name + " takes " +
               ParamList(op.params) + ")";
    }
    // Types must be equal and in the same order; nothing is converted. An event of (int) fits
    // operations taking () or (int), but not (float) or (int, int).
    if (op.params.empty() || op.params == eventArgs) return {};
    std::string fits = "an operation taking no arguments";
    if (!eventArgs.empty()) fits += " or the event's " + ParamList(eventArgs);
    if (op.params.size() == 1) fits += ", or an \"arg\" for its parameter";
    return fits + " (" + op.name + " takes " + ParamList(op.params) + ")";
}

namespace {

// What a load wired to one event. The records are keyed by the event's address, which can be
// reused after its component dies, so the owner's token decides whether a record still counts.
struct EventBindings {
    std::weak_ptr<LifeToken> owner;
    std::vector<BindingRecord> bindings;
};

std::unordered_map<const void*, EventBindings>& Records() {
    static std::unordered_map<const void*, EventBindings> records;
    return records;
}

// Starts the record of an event; records of destroyed components are dropped now and then.
void BeginRecord(const void* event, const Component* owner) {
    // The threshold follows the number of survivors, so the full scan stays rare as scenes grow:
    // with 900 records left the next scan comes at 1800, with 300 left it stays at 1024.
    static size_t pruneAt = 1024;
    auto& records = Records();
    if (records.size() >= pruneAt) {
        std::erase_if(records, [](const auto& entry) {
            auto token = entry.second.owner.lock();
            // A token can still be held elsewhere after its component is gone, so its flag is
            // tested as well as its existence.
            return !token || !token->alive;
        });
        pruneAt = std::max<size_t>(1024, records.size() * 2);
    }
    // An entry already at this address is reused, so both owner and bindings are reset. Otherwise
    // a second load of the event would add to the old list and save bindings twice.
    EventBindings& e = records[event];
    e.owner = owner ? std::weak_ptr<LifeToken>(owner->lifeToken()) : std::weak_ptr<LifeToken>();
    e.bindings.clear();
}

}  // namespace

// The pointer leads into the record map. It stays valid when other records are added, but not once
// this record is pruned, and its list changes when the event is loaded again.
const std::vector<BindingRecord>* FindBindings(const void* event, size_t persistentListeners) {
    auto& records = Records();
    auto it = records.find(event);
    if (it == records.end()) return nullptr;
    auto token = it->second.owner.lock();
    if (!token || !token->alive) return nullptr;
    // Two recorded bindings but three persistent listeners mean that the event was changed after
    // the load, so the record no longer describes it and nothing is returned.
    if (it->second.bindings.size() != persistentListeners) return nullptr;
    return &it->second.bindings;
}

// Gives a null Json, not an empty array, when no binding could be written, the same value that
// FieldCodec::Write gives for an event without a record.
Json WriteBindings(const std::vector<BindingRecord>& bindings, SaveContext& ctx) {
    Json out = Json::array();
    for (const auto& b : bindings) {
        std::string id = ctx.IdOf(b.target.get());
        if (id.empty()) continue;  // the target is not part of what is saved
        Json e = {{"target", id}, {"component", b.component}, {"call", b.call}};
        // Discarded stands for "no arg", which keeps it apart from an explicit null in the file;
        // that null is written back.
        if (!b.arg.is_discarded()) e["arg"] = b.arg;
        out.push_back(std::move(e));
    }
    return out.empty() ? Json() : out;
}

// True means that the list is well formed and its wiring is queued; targets are looked up later. A
// wrong outer shape is reported through `expected`, while errors inside a binding go straight to
// the context. Bindings before a broken one have already been queued by then.
bool ReadBindings(const Json& j, const void* event, const std::vector<std::type_index>& eventArgs,
                  LoadContext& ctx, std::string& expected, WireFn wire) {
    if (!j.is_array()) {
        expected = kBindingShape;
        return false;
    }
    // Only events of components are remembered for saving; others have no owner to outlive.
    const Component* owner = ctx.currentComponent();
    // Done before the loop, so that even an empty list replaces the bindings of an earlier load.
    // The deferred calls below then append to this record.
    if (owner) BeginRecord(event, owner);
    const ComponentRegistry& registry = ctx.registry();
    for (size_t i = 0; i < j.size(); ++i) {
        // Kept in a named local so that it lasts for the whole iteration; a temporary would end at
        // once.
        auto index = ctx.Index(i);
        const Json& b = j[i];
        if (!b.is_object()) {
            ctx.Fail(
                R"(a binding like {"target": "objectId", "component": "Type", "call": "Operation"})",
                b);
            return false;
        }
        for (auto it = b.begin(); it != b.end(); ++it) {
            const std::string& k = it.key();
            if (k != "target" && k != "component" && k != "call" && k != "arg") {
                auto key = ctx.Key(k);
                ctx.Fail("no such key (a binding has target, component, call and arg)", *it);
                return false;
            }
        }
        // Returns a pointer into `b`, or null after reporting the error. The key's scope is opened
        // before the test for a missing key, so that ctx.Path() is read while it is open.
        auto field = [&](const char* key) -> const Json* {
            auto it = b.find(key);
            auto scope = ctx.Key(key);
            if (it == b.end()) {
                ctx.FailMessage(ctx.Path(), "expected a non-empty string, got nothing");
                return nullptr;
            }
            if (!it->is_string() || it->get_ref<const std::string&>().empty()) {
                ctx.Fail("a non-empty string", *it);
                return nullptr;
            }
            return &*it;
        };
        const Json* target = field("target");
        if (!target) return false;
        const Json* component = field("component");
        if (!component) return false;
        const Json* call = field("call");
        if (!call) return false;

        const std::string& typeName = component->get_ref<const std::string&>();
        const ComponentType* type = registry.Find(typeName);
        if (!type) {
            auto scope = ctx.Key("component");
            ctx.Fail("a registered component type", *component);
            return false;
        }
        const OperationInfo* op = type->FindOperation(call->get_ref<const std::string&>());
        if (!op) {
            auto scope = ctx.Key("call");
            ctx.Fail("an operation of " + type->name() + " (" + type->OperationList() + ")", *call);
            return false;
        }
        auto argIt = b.find("arg");
        const bool hasArg = argIt != b.end();
        // Checked now rather than when the target is resolved, since the registered type alone
        // decides the fit.
        std::string mismatch = BindingMismatch(*op, eventArgs, hasArg);
        if (!mismatch.empty()) {
            auto scope = ctx.Key("call");
            ctx.Fail(mismatch, *call);
            return false;
        }
        std::shared_ptr<void> arg;
        if (hasArg) {
            auto scope = ctx.Key("arg");
            // The value is read once and shared by all later calls of the listener. A null box
            // would mean "no arg" to the wiring code, so a failed read must stop here.
            arg = op->readArg(*argIt, ctx);
            if (!arg) return false;
        }
        const std::string id = target->get<std::string>();
        auto targetScope = ctx.Key("target");
        Json argJson = hasArg ? *argIt : Json(Json::value_t::discarded);
        // The callback owns copies of the id's companions that must last: the boxed value, `wire`
        // and the JSON. `type` and `op` are plain pointers into the registry, so the type's
        // operation list must not grow before the callback runs.
        ctx.DeferRef(
            id, *target,
            [type, op, arg, wire, event, owner, argJson](SceneObject& object, std::string& why) {
                // Only the first matching component in the object's order is wired. IsInstance
                // also accepts subclasses, so a binding that names a base type reaches a derived
                // component.
                for (const auto& c : object.components())
                    if (type->IsInstance(*c)) {
                        // Each wired listener gets one record entry, which keeps the two counts
                        // equal for FindBindings. A target that fails to resolve adds neither.
                        wire(*c, *op, arg);
                        if (owner) {
                            // Looked up again because the record may have been pruned since. Using
                            // find rather than operator[] avoids creating a record that has no
                            // owner.
                            auto it = Records().find(event);
                            if (it != Records().end())
                                it->second.bindings.push_back(
                                    {&object, type->name(), op->name, argJson});
                        }
                        return true;
                    }
                why = "an object with a component " + type->name();
                return false;
            });
    }
    return true;
}

}  // namespace peekaro::serialize::detail
