/*
 * Keeps the state of one load or save that field readers and writers share. While values are read,
 * Key and Index maintain the path that errors quote, and the first error sticks. References and
 * calls that need finished objects are queued with their path and source, and ResolveDeferred
 * works through them once the ids are bound. SaveContext does the reverse lookup, from object to
 * id.
 */
#include "engine/serialize/LoadContext.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro::serialize {

std::string DescribeJson(const Json& value) {
    if (value.is_object()) return value.empty() ? "{}" : "an object " + DescribeJsonShort(value);
    if (value.is_array()) return value.empty() ? "[]" : "a list " + DescribeJsonShort(value);
    return DescribeJsonShort(value);
}

namespace {

// Compact JSON that stops once `budget` characters are written, so a huge or deeply nested
// value costs no more than its first few characters.
void AppendBounded(const Json& value, std::string& out, size_t budget) {
    // The budget is tested between items, so the text may run past it by an item and closing
    // brackets; DescribeJsonShort trims the rest.
    if (out.size() >= budget) return;
    if (value.is_object() || value.is_array()) {
        const bool object = value.is_object();
        out += object ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() < budget; ++it) {
            if (!first) out += ',';
            first = false;
            if (object) {
                out += Json(it.key()).dump(-1, ' ', false, Json::error_handler_t::replace);
                out += ':';
            }
            AppendBounded(*it, out, budget);
        }
        out += object ? '}' : ']';
        return;
    }
    out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string DescribeJsonShort(const Json& value) {
    constexpr size_t kMax = 60;
    std::string text;
    // One character over the limit is enough to tell that text must be cut: 60 characters stay as
    // they are, 61 or more become 57 and "...".
    AppendBounded(value, text, kMax + 1);
    if (text.size() > kMax) text = text.substr(0, kMax - 3) + "...";
    return text;
}

LoadContext::LoadContext() {
    segments_.reserve(8);
}
LoadContext::~LoadContext() = default;

// The key is copied, and the returned scope pops the last segment, so scopes must end in the
// reverse of the order they were opened.
LoadContext::PathScope LoadContext::Key(std::string_view key) {
    segments_.push_back({std::string(key), 0});
    return PathScope(*this);
}

LoadContext::PathScope LoadContext::Index(size_t index) {
    segments_.push_back({std::string(), index});
    return PathScope(*this);
}

std::string LoadContext::Path() const {
    std::string out;
    // Key "objects", Index 3 and Key "parent" together give "objects[3].parent".
    for (const auto& s : segments_) {
        if (s.key.empty()) {
            out += '[';
            out += std::to_string(s.index);
            out += ']';
        } else {
            if (!out.empty()) out += '.';
            out += s.key;
        }
    }
    return out;
}

void LoadContext::Fail(std::string_view expected, const Json& got) {
    FailAt(Path(), expected, got);
}

void LoadContext::FailAt(std::string path, std::string_view expected, const Json& got) {
    if (failed()) return;
    FailMessage(std::move(path),
                "expected " + std::string(expected) + ", got " + DescribeJson(got));
}

void LoadContext::FailMessage(std::string path, std::string message) {
    if (failed()) return;
    // failed() looks at this text, so it must not end up empty.
    error_ = path.empty() ? std::move(message) : std::move(path) + ": " + message;
}

void LoadContext::DeferRef(std::string id, const Json& source, RefResolver resolve) {
    // The path is taken now because its scopes are closed when the reference is resolved; the
    // source is kept by address.
    refs_.push_back({std::move(id), Path(), &source, std::move(resolve)});
}

void LoadContext::DeferCall(const Json& source, Deferred fn) {
    calls_.push_back({Path(), &source, std::move(fn)});
}

void LoadContext::BindId(std::string id, SceneObject* object) {
    ids_[std::move(id)] = object;
}

bool LoadContext::HasId(std::string_view id) const {
    return ids_.count(std::string(id)) > 0;
}

SceneObject* LoadContext::FindObject(std::string_view id) const {
    auto it = ids_.find(std::string(id));
    if (it != ids_.end()) return it->second;
    // "instance/Child/Sub": a descendant of an object with an id, by names.
    size_t slash = id.find('/');
    // "c1/Label/Icon" is tried as "Label/Icon" below c1, then as "Icon" below an object with the
    // id "c1/Label".
    while (slash != std::string_view::npos) {
        auto base = ids_.find(std::string(id.substr(0, slash)));
        if (base != ids_.end() && slash + 1 < id.size()) {
            Transform* t = base->second->transform()->Find(id.substr(slash + 1));
            if (t) return t->sceneObject();
        }
        slash = id.find('/', slash + 1);
    }
    return nullptr;
}

bool LoadContext::ResolveRefs() {
    std::string why;
    // Moved out so that a resolver can defer another reference without disturbing this loop.
    std::vector<PendingRef> refs = std::move(refs_);
    refs_.clear();
    for (auto& r : refs) {
        SceneObject* target = FindObject(r.id);
        if (!target) {
            FailAt(r.path, "a reference to the id of an object of this file", *r.source);
            return false;
        }
        why.clear();
        if (!r.resolve(*target, why)) {
            FailAt(r.path, why, *r.source);
            return false;
        }
    }
    return true;
}

bool LoadContext::ResolveDeferred() {
    if (failed() || !ResolveRefs()) return false;
    // A deferred call may defer more references; they resolve before the next call runs.
    std::string why;
    // Calls may append to calls_, so the loop goes by index and moves the function out before
    // running it; growth of the vector would otherwise pull it away in the middle of the call.
    for (size_t i = 0; i < calls_.size(); ++i) {
        why.clear();
        Deferred fn = std::move(calls_[i].fn);
        if (!fn(*this, why)) {
            if (!failed()) FailAt(calls_[i].path, why, *calls_[i].source);
            return false;
        }
        if (!refs_.empty() && !ResolveRefs()) return false;
    }
    calls_.clear();
    return !failed();
}

const ComponentRegistry& LoadContext::registry() const {
    return ComponentRegistry::Instance();
}

std::string SaveContext::IdOf(const SceneObject* object) const {
    auto it = ids_.find(object);
    if (it != ids_.end()) return it->second;
    // The namer may add the object to ids_, as the one in Instantiate does, and the next lookup
    // then finds it there.
    return unassigned_ && object ? unassigned_(object) : std::string();
}

const ComponentRegistry& SaveContext::registry() const {
    return ComponentRegistry::Instance();
}

}  // namespace peekaro::serialize
