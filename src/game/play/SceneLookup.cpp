/*
 * Finds a scene's build index by comparing names without regard to case, walking the engine's
 * build list in order.
 */
#include "game/play/SceneLookup.h"

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"

namespace peekaro {

namespace {

// The cast to unsigned char is needed because tolower is undefined for negative char values.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

int FindBuildIndexBySceneName(std::string_view sceneName) {
    SceneManager& scenes = Engine::Current().scenes();
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
        const SceneSource* entry = scenes.GetBuildEntry(i);
        if (!entry) continue;
        // A path ending in Normal1.json yields Normal1; an entry without a path uses its own name.
        const std::string stem = entry->jsonPath.empty()
                                     ? entry->name
                                     : std::filesystem::path(entry->jsonPath).stem().string();
        if (EqualsIgnoringCase(stem, sceneName)) return i;
    }
    return -1;
}

}  // namespace peekaro
