#pragma once
// The named procedural backgrounds behind level scenes, served by the sprite library as
// "bg:NAME" (Register.cpp): 360 x 720 pixels for 10 x 20 world units, drawn at run time.

#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace peekaro::shapeart {

constexpr int kBackgroundWidth = 360, kBackgroundHeight = 720;

// The picture called `name`, the same pixels on every call and every run; empty for an unknown
// name.
Image Background(std::string_view name);
// Every name Background draws, the older ones first.
std::vector<std::string_view> BackgroundNames();

}  // namespace peekaro::shapeart
