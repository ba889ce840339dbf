#pragma once
// Draws a level file to a PNG with the engine's headless software renderer: the whole level,
// or one area at its widest zoom (or a closer one) as a player searching it sees the level.

#include <string>

#include "engine/core/Math.h"

namespace peekaro::levels {

struct PreviewOptions {
    std::string levelFile;
    std::string output;
    int area = -1;         // -1: the whole level, every area unlocked
    float zoom = 0;        // with an area: the camera's half height in world units; 0 the widest
    bool overlay = false;  // colliders and camera rectangles on top
};

// Overlay colours: pure ones that no emoji or background uses, so they can be told apart.
inline constexpr Color kFindableOverlay{0, 1, 0, 1};
inline constexpr Color kCoinOverlay{1, 0, 1, 1};
inline constexpr Color kCameraRectOverlay{0, 1, 1, 1};

// The picture's size for the whole level: the union of the areas' rectangles, its longer side
// at the reference canvas's height.
Vec2 WholeLevelPictureSize(const Rect& levelRect);

// False with `error` (the loader's message, a bad area, an unwritable file).
bool RenderPreview(const PreviewOptions& options, std::string& error, Vec2* pictureSize = nullptr);

}  // namespace peekaro::levels
