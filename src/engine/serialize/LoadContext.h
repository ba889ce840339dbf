#pragma once
// State of one scene-file load that field readers see: the JSON path of the value being read,
// the first error, and the work left for the second pass (references and event bindings can
// only be resolved once every object of the file exists).

#include <cstddef>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace peekaro {
class SceneObject;
class Component;
}  // namespace peekaro

namespace peekaro::serialize {

using Json = nlohmann::json;

class ComponentRegistry;

// Short text for a JSON value in an error message: `"three"`, `12`, `an object`, ...
std::string DescribeJson(const Json& value);
// The value as compact JSON, cut to a readable length.
std::string DescribeJsonShort(const Json& value);

class LoadContext {
  public:
    LoadContext();
    ~LoadContext();
    LoadContext(const LoadContext&) = delete;
    LoadContext& operator=(const LoadContext&) = delete;

    // Path segments, kept while a value is read so an error can say where it is.
    class PathScope {
      public:
        explicit PathScope(LoadContext& ctx) : ctx_(&ctx) {}
        PathScope(PathScope&& o) noexcept : ctx_(o.ctx_) { o.ctx_ = nullptr; }
        PathScope(const PathScope&) = delete;
        PathScope& operator=(const PathScope&) = delete;
        PathScope& operator=(PathScope&&) = delete;
        ~PathScope() {
            if (ctx_) ctx_->PopSegment();
        }

      private:
        LoadContext* ctx_;
    };
    [[nodiscard]] PathScope Key(std::string_view key);
    [[nodiscard]] PathScope Index(size_t index);
    // "objects[3].components[0].uniqueIndex"
    std::string Path() const;

    // Records "<path>: expected <expected>, got <value>" unless an error is already recorded;
    // the first error of a load is the one reported.
    void Fail(std::string_view expected, const Json& got);
    void FailAt(std::string path, std::string_view expected, const Json& got);
    // For errors that are not about a value's shape ("a unique id", ...), with the full text.
    void FailMessage(std::string path, std::string message);
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }  // "<path>: expected ..., got ..."

    // Second pass. `resolve` gets the object named by `id`; it returns false with `expected`
    // filled when the object does not fit (no such component, ...). A missing id is reported
    // by the context itself. `source` must outlive the load (it points into the document).
    using RefResolver = std::function<bool(SceneObject& target, std::string& expected)>;
    void DeferRef(std::string id, const Json& source, RefResolver resolve);
    // Runs after every reference is resolved, in the order deferred (setters of fields that
    // hold references, event bindings).
    using Deferred = std::function<bool(LoadContext& ctx, std::string& expected)>;
    void DeferCall(const Json& source, Deferred fn);
    size_t deferredCount() const { return refs_.size() + calls_.size(); }

    // Object ids of the file being loaded. Ids of prefab instances also resolve "id/Child/Sub"
    // to the named descendants.
    void BindId(std::string id, SceneObject* object);
    SceneObject* FindObject(std::string_view id) const;
    bool HasId(std::string_view id) const;

    // Runs the second pass; false when something did not resolve (see error()).
    bool ResolveDeferred();

    const ComponentRegistry& registry() const;

    // The component whose fields are being read (null outside a component entry).
    Component* currentComponent() const { return currentComponent_; }
    void SetCurrentComponent(Component* c) { currentComponent_ = c; }

  private:
    void PopSegment() { segments_.pop_back(); }
    bool ResolveRefs();

    struct Segment {
        std::string key;  // empty for an index
        size_t index = 0;
    };
    struct PendingRef {
        std::string id;
        std::string path;
        const Json* source;
        RefResolver resolve;
    };
    struct PendingCall {
        std::string path;
        const Json* source;
        Deferred fn;
    };
    std::vector<Segment> segments_;
    std::string error_;
    std::vector<PendingRef> refs_;
    std::vector<PendingCall> calls_;
    std::unordered_map<std::string, SceneObject*> ids_;
    Component* currentComponent_ = nullptr;
};

// Maps saved objects to the ids written for them.
class SaveContext {
  public:
    void Assign(const SceneObject* object, std::string id) { ids_[object] = std::move(id); }
    // Empty when the object is not part of what is being saved.
    std::string IdOf(const SceneObject* object) const;
    const ComponentRegistry& registry() const;
    // Names objects that were not assigned, when they are met (a copy made at run time names
    // the objects outside it that its fields point at).
    void SetUnassigned(std::function<std::string(const SceneObject*)> name) {
        unassigned_ = std::move(name);
    }

  private:
    std::unordered_map<const SceneObject*, std::string> ids_;
    std::function<std::string(const SceneObject*)> unassigned_;
};

}  // namespace peekaro::serialize
