#pragma once
// Templates of objects that game code and scene files instantiate by name (coin, timer display,
// failure panels, tutorial set). A library registers its templates in its Register function.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"

namespace peekaro::serialize {

class PrefabRegistry {
  public:
    // Builds the instance below `parent` (or as a root of `scene`) and returns its root.
    using Factory = std::function<SceneObject*(Scene& scene, Transform* parent)>;

    // Registering a name again replaces the earlier factory.
    static void Register(std::string name, Factory factory);
    // A template in the scene-file form, {"objects": [...]} with one root; `label` names it in
    // errors (its file). The template is checked on each instantiation.
    static void RegisterJson(std::string name, nlohmann::json prefabTemplate, std::string label);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();  // sorted

    // Builds an instance. In a running scene its components wake once the whole instance is
    // built, as for a loaded scene, so a factory may set fields after AddComponent. Returns null
    // (logged) for an unknown name or a factory that fails; what it created is then removed.
    static SceneObject* Instantiate(std::string_view name, Scene& scene,
                                    Transform* parent = nullptr);
    // The same, with the reason of a failure instead of a log line.
    static SceneObject* Instantiate(std::string_view name, Scene& scene, Transform* parent,
                                    std::string& error);
};

}  // namespace peekaro::serialize
