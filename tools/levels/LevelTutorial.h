#pragma once
// The first-play tutorial a level may carry: the tutorial set prefab with its click list of two
// objects of the first area and the first instruction naming them ("Tap the pig!").

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace peekaro::levels {

// A findable object of the first area as the writer placed it.
struct TutorialCandidate {
    std::string id;
    std::string emoji;
    float x = 0, y = 0;
    float half = 0;          // half its extent once turned
    float coveredShare = 0;  // of what the player sees of it, hidden by things in front
};

// The file entry of the tutorial set. The click list is two objects of one kind that the player
// can name at a glance, wholly in the area's opening view and clear of the screen's bars, with
// nothing in front of them; throws std::runtime_error when the area has no such pair.
nlohmann::json TutorialEntry(const std::vector<TutorialCandidate>& firstArea, float areaCentreX);

}  // namespace peekaro::levels
