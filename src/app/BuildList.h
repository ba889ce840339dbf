#pragma once
// The ordered build list: "Consent" (0), "SplashScreen", "MainMenu", "Peekaro", then the level
// scenes of content/levels, then any other registered builder (test scenes such as "Empty").

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Scene.h"

namespace peekaro {

inline constexpr std::array<std::string_view, 4> kFixedScenes = {"Consent", "SplashScreen",
                                                                 "MainMenu", "Peekaro"};

// Names compare with digit runs as numbers, so Normal2 comes before Normal10.
bool LevelNameLess(std::string_view a, std::string_view b);

// The *.json files directly in `levelsDir`, ordered by LevelNameLess of their stem. A missing
// folder gives an empty list.
std::vector<std::filesystem::path> FindLevelFiles(const std::filesystem::path& levelsDir);

// Fixed scenes come from SceneRegistry builders; those without one are left out for now (a
// debug line says so). Level files come from `contentDir`/levels; a level whose name is taken
// already is skipped with a warning.
std::vector<SceneSource> MakeBuildList(const std::optional<std::filesystem::path>& contentDir);

// Exact name first, then ignoring case; null when neither matches.
const SceneSource* FindScene(const std::vector<SceneSource>& list, std::string_view name);

}  // namespace peekaro
