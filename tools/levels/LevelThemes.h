#pragma once
// The themes a level area can have: its background, the kinds of findable objects it hides and
// the props that crowd it. Every picture is a colour emoji by code point.

#include <string>
#include <vector>

namespace peekaro::levels {

struct FindableKind {
    std::string emoji;        // code point(s), hex
    std::string achievement;  // AchievementType member name
};

struct Theme {
    std::string background;  // procedural background name (bg:NAME)
    std::vector<FindableKind> findables;
    std::vector<std::string> bigProps;    // drawn behind the findable objects
    std::vector<std::string> smallProps;  // tufts drawn in front, never over an object's middle
};

const Theme& ThemeNamed(const std::string& name);

}  // namespace peekaro::levels
