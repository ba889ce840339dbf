#pragma once
// The first-play lessons played as a player plays them, for --autoplay: through real touches it
// taps the lesson's object once the hand points at it, presses the pulsing power-up button,
// taps the object the magnifier rings or the compass points at, and touches the item list when
// the last lesson asks for a touch. It ends when the tutorial has hidden itself.

#include <string>

#include "engine/core/Routine.h"

namespace peekaro {

// Plays the lessons of the scene's tutorial, if one is running. Gives up after `frameCap`
// frames with the reason in `failure` (which must outlive the routine).
Routine PlayTutorialLessons(int frameCap, std::string* failure);

}  // namespace peekaro
