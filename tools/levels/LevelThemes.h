#pragma once
// What a level area can look like and what it hides. A setting is a place: its procedural
// background, the objects that belong there and the props that crowd it. A category is a set of
// findable objects that a challenge mode hides in any setting (cats, balloons, fruits, faces).
// Every picture is a colour emoji by code point ("1F431", "1F388:hue:220" for a tinted one).

#include <string>
#include <vector>

namespace peekaro::levels {

struct Picture {
    std::string emoji;
    // A findable object that flies may be anywhere; a prop that flies stays in the sky (or on
    // the wall, indoors).
    bool flies = false;
    float scale = 1.0f;  // a prop's size against the others (a bucket is smaller than a house)
};

struct Setting {
    std::string background;  // procedural background name (bg:NAME)
    // World height of the horizon in an area 20 units tall centred on 0: ground things stand
    // below it.
    float horizon = 3.0f;
    std::vector<Picture> findables;   // the place's own objects to find
    std::vector<Picture> bigProps;    // drawn behind the findable objects
    std::vector<std::string> fronts;  // small things drawn in front, over objects' edges
};

// The settings by name (the background's name); throws on an unknown one.
const Setting& SettingNamed(const std::string& name);
std::vector<std::string> SettingNames();

// The objects a challenge category hides: "cats", "balloons", "fruits", "faces".
const std::vector<Picture>& CategoryNamed(const std::string& name);

}  // namespace peekaro::levels
