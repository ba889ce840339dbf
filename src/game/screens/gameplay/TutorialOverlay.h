#pragma once
// The tutorial set that a level scene carries for its first-play lessons: the tutorial with its
// dimming overlay (in the world, drawn over the level but for the holes cut by sprite masks)
// and a canvas of lesson elements over the gameplay interface: the hands, the arrow towards
// the item list and the instructions, each kept beside what it points at.
//
// Level files instantiate it as the prefab "PeekaroTutorialSet" and give the click list and the
// first instruction's text:
//   {"id": "tutorial", "prefab": "PeekaroTutorialSet",
//    "components": [{"type": "PeekaroOneTimeTutorial",
//                    "detectableObjectToClickList": [{"ref": "pig1"}, {"ref": "pig2"}]}],
//    "overrides": {"TutorialCanvas/Lesson1/Instruction1/Text":
//                  {"components": [{"type": "Text", "text": "<b>Tap the pig!</b>"}]}}}

#include "engine/core/Scene.h"

namespace peekaro {

inline constexpr const char* kTutorialSetPrefab = "PeekaroTutorialSet";
// Above the gameplay interface (10), below the loading screen and the test tools.
inline constexpr int kTutorialCanvasSortingOrder = 20;

// Builds the set below `parent` (or as a root of `scene`) and returns its root, the object of
// the PeekaroOneTimeTutorial.
SceneObject* BuildTutorialSet(Scene& scene, Transform* parent);

}  // namespace peekaro
