#pragma once
// The C++ scene builders the game provides, by scene name. The screens register theirs from a
// static object in their own source file:
//
//   static const SceneRegistration registration("MainMenu", BuildMainMenu);

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace peekaro {

class SceneRegistry {
  public:
    // A second builder for the same name replaces the first (logged as a warning).
    static void RegisterBuilder(std::string name, SceneBuilder builder);
    static void Unregister(std::string_view name);
    // Null when no builder has that exact name.
    static const SceneBuilder* Find(std::string_view name);
    static std::vector<std::string> Names();  // sorted

  private:
    static std::map<std::string, SceneBuilder, std::less<>>& Builders();
};

struct SceneRegistration {
    SceneRegistration(std::string name, SceneBuilder builder) {
        SceneRegistry::RegisterBuilder(std::move(name), std::move(builder));
    }
};

}  // namespace peekaro
