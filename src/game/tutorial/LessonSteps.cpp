/*
 * Shared element steps for the lessons; the element steps do nothing for an empty reference, so a
 * lesson can run without some of its elements.
 */
#include "game/tutorial/LessonSteps.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace peekaro::lesson {

void Show(const Ref<SceneObject>& element) {
    if (!element) return;
    // A shrink still running would otherwise keep changing the scale set below.
    tween::Kill(element->transform());
    element->transform()->SetLocalScale(Vec3::One());
    element->SetActive(true);
}

void Hide(const Ref<SceneObject>& element) {
    if (element) element->SetActive(false);
}

void ShrinkAndHide(const Ref<SceneObject>& element, float seconds) {
    if (!element) return;
    // The callback runs after this call has returned, so it holds its own copy instead of the
    // caller's reference.
    Ref<SceneObject> target = element;
    tween::Scale(element->transform(), 0.0f, seconds).SetEase(Ease::InBack).OnComplete([target] {
        if (target) target->SetActive(false);
    });
}

void PlaySound(Ref<AudioSource> SoundManager::*source) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlayAudioSource(sound->*source);
}

}  // namespace peekaro::lesson
