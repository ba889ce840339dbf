/*
 * Keeps factories by name and runs them to build prefab instances. RegisterJson wraps a JSON
 * template in such a factory, so both kinds take the same path through Instantiate, which opens a
 * BuildSession, turns exceptions into an error text and commits only when a root came back.
 */
#include "engine/serialize/Prefab.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/BuildSession.h"
#include "engine/log/Log.h"
#include "engine/serialize/SceneFile.h"

namespace peekaro::serialize {

namespace {
// Created on first use, so registration works during static initialization too. The transparent
// comparator lets Has and Instantiate search by string_view.
std::map<std::string, PrefabRegistry::Factory, std::less<>>& Factories() {
    static std::map<std::string, PrefabRegistry::Factory, std::less<>> factories;
    return factories;
}
}  // namespace

void PrefabRegistry::Register(std::string name, Factory factory) {
    Factories()[std::move(name)] = std::move(factory);
}

void PrefabRegistry::RegisterJson(std::string name, nlohmann::json prefabTemplate,
                                  std::string label) {
    // A std::function copies what it captures; the shared pointer makes those copies use one
    // template.
    auto tmpl = std::make_shared<const nlohmann::json>(std::move(prefabTemplate));
    Register(std::move(name), [tmpl, label](Scene& scene, Transform* parent) {
        std::string error;
        SceneObject* root = InstantiatePrefabJson(*tmpl, label, scene, parent, error);
        // A factory has no error parameter, so the reason travels as an exception that Instantiate
        // catches.
        if (!root) throw std::runtime_error(error);
        return root;
    });
}

bool PrefabRegistry::Has(std::string_view name) {
    return Factories().find(name) != Factories().end();
}

std::vector<std::string> PrefabRegistry::Names() {
    std::vector<std::string> out;
    for (const auto& [name, factory] : Factories()) out.push_back(name);
    return out;
}

SceneObject* PrefabRegistry::Instantiate(std::string_view name, Scene& scene, Transform* parent) {
    std::string error;
    SceneObject* root = Instantiate(name, scene, parent, error);
    if (!root) log::Error("{}", error);
    return root;
}

SceneObject* PrefabRegistry::Instantiate(std::string_view name, Scene& scene, Transform* parent,
                                         std::string& error) {
    auto it = Factories().find(name);
    if (it == Factories().end()) {
        error = "Prefab \"" + std::string(name) + "\" is not registered";
        return nullptr;
    }
    // The instance joins its parent's scene, as every object made below a parent does.
    Scene* target = &scene;
    if (parent && parent->sceneObject() && parent->sceneObject()->scene())
        target = parent->sceneObject()->scene();
    BuildSession session(*target);
    SceneObject* root = nullptr;
    try {
        root = it->second(*target, parent);
    } catch (const std::exception& e) {
        error = "Prefab \"" + std::string(name) + "\" failed: " + e.what();
        return nullptr;  // the session removes what the factory made
    }
    if (!root) {
        error = "Prefab \"" + std::string(name) + "\" made no object";
        return nullptr;
    }
    // Taken before Commit, since waking components may destroy the root and leave a plain pointer
    // dangling.
    Ref<SceneObject> result(root);
    session.Commit();
    return result.get();
}

}  // namespace peekaro::serialize
