#pragma once
// The C++ scene builders by scene name. A library registers its builders in its Register
// function:
//
//   SceneRegistry::RegisterBuilder("MainMenu", BuildMainMenuScene);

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

}  // namespace peekaro
