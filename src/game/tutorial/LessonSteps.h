#pragma once
// Small steps the lessons share: showing and shrinking their elements, and the gameplay sound
// bank's sounds, played only when the bank is in the scene.

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/sound/SoundManager.h"

namespace peekaro::lesson {

// Shows the element at its unit scale: a lesson that runs again (the next object of the click
// list) finds its hand and texts where the last run shrank and hid them.
void Show(const Ref<SceneObject>& element);
void Hide(const Ref<SceneObject>& element);
// Shrinks the element to nothing over `seconds` (InBack) and hides it at the end.
void ShrinkAndHide(const Ref<SceneObject>& element, float seconds = 0.5f);

void PlaySound(Ref<AudioSource> SoundManager::*source);

}  // namespace peekaro::lesson
