#pragma once
// Build-list lookup by scene name, ignoring letter case, for when no scene loader is present.

#include <string_view>

namespace peekaro {

// Build index of the first scene whose file name without folder and extension (or, for a
// builder, its name) equals `sceneName` ignoring case; -1 when none does.
int FindBuildIndexBySceneName(std::string_view sceneName);

}  // namespace peekaro
