/*
 * Keeps the scene builders in one map shared by the whole program, reached through Builders() so
 * that registration works at any time, even during static initialization.
 */
#include "engine/core/SceneRegistry.h"

#include "engine/log/Log.h"

namespace peekaro {

std::map<std::string, SceneBuilder, std::less<>>& SceneRegistry::Builders() {
    // Built on first use, whenever the first registration runs.
    static std::map<std::string, SceneBuilder, std::less<>> builders;
    return builders;
}

void SceneRegistry::RegisterBuilder(std::string name, SceneBuilder builder) {
    auto& builders = Builders();
    if (builders.contains(name))
        log::Warning("scene builder \"{}\" registered twice; the later one is used", name);
    // Assigning through the key overwrites an existing builder in place, so a pointer from Find
    // then sees the new one.
    builders[std::move(name)] = std::move(builder);
}

void SceneRegistry::Unregister(std::string_view name) {
    auto& builders = Builders();
    if (auto it = builders.find(name); it != builders.end()) builders.erase(it);
}

const SceneBuilder* SceneRegistry::Find(std::string_view name) {
    auto& builders = Builders();
    auto it = builders.find(name);
    // The pointer refers into the map: adding other names leaves it valid, unregistering this name
    // does not.
    return it == builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

}  // namespace peekaro
