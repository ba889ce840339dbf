#pragma once
// Writes one level scene from a plan: its areas side by side (each the size of a procedural
// background, 10 x 20 world units), each with findable objects of its setting or category,
// coins, props behind and small things in front, a cover while locked and an unlock effect.
// The same plan always gives the same file.

#include <nlohmann/json.hpp>
#include <string>

#include "LevelCatalog.h"

namespace peekaro::levels {

// Object layers the gameplay scene's tap detector uses: taps are judged on the first and
// ignored on the second (covers of locked areas).
inline constexpr int kDetectableLayer = 8;
inline constexpr int kCoverLayer = 9;

inline constexpr float kAreaWidth = 10.0f;
inline constexpr float kAreaHeight = 20.0f;
// How far the view of an area may reach into the locked area next to it.
inline constexpr float kPeekIntoNextArea = 2.0f;

// Throws std::runtime_error on a plan it cannot write (an unknown setting, too few areas).
nlohmann::json WriteLevel(const LevelPlan& plan);
// A level's file text: one object a line, keys sorted, so files diff well and never change
// without a reason.
std::string FormatLevel(const nlohmann::json& level);

}  // namespace peekaro::levels
