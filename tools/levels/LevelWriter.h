#pragma once
// Writes one level scene from a plan: its areas side by side (each the size of a procedural
// background, 10 x 20 world units), each with findable objects of its theme, coins, props,
// a cover while locked and an unlock effect. The same plan always gives the same file.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace peekaro::levels {

// Object layers the gameplay scene's tap detector uses: taps are judged on the first and
// ignored on the second (covers of locked areas).
inline constexpr int kDetectableLayer = 8;
inline constexpr int kCoverLayer = 9;

inline constexpr float kAreaWidth = 10.0f;
inline constexpr float kAreaHeight = 20.0f;
// How far the view of an area may reach into the locked area next to it.
inline constexpr float kPeekIntoNextArea = 2.0f;

struct LevelPlan {
    std::string name;  // scene name, e.g. Normal1
    uint32_t seed = 1;
    std::vector<std::string> areaThemes;  // 2 to 4
    int objectsPerArea = 12;
    int kindsPerArea = 5;
    int coinsPerArea = 2;
    int bigPropsPerArea = 26;
    int smallPropsPerArea = 22;
};

nlohmann::json WriteLevel(const LevelPlan& plan);

// The levels this build ships.
std::vector<LevelPlan> ShippedLevels();

}  // namespace peekaro::levels
