/*
 * Runs a findable object from its highlight to its stored find. AnimateForSearching starts an
 * endless pulse on the ring, and SetCollectionComplete installs what should follow the find.
 * Collected then stops the pulse, saves the level and achievement progress, invokes the completion
 * and hides the object. The level, the game manager and the interface are each optional, with a
 * fallback where one is absent.
 */
#include "game/play/DetectableObject.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

bool DetectableObject::IsCoin() const {
    return sceneObject() && sceneObject()->CompareTag("Coin");
}

void DetectableObject::AnimateForSearching() {
    if (!circleImage) return;
    circleImage->sceneObject()->SetActive(true);
    // A loop count of -1 never ends by itself, so Collected and OnDisable both have to kill this
    // tween.
    tween::Scale(circleImage.get(), Vec3::One() * 2.0f, 0.5f)
        .SetLoops(-1, LoopType::Yoyo)
        .SetDelay(1.0f);
}

// Clearing first keeps completions from piling up: if the magnifier and then the compass pick the
// same object, only the compass's handler runs.
void DetectableObject::SetCollectionComplete(std::function<void()> fn) {
    onCollectionComplete.RemoveAllListeners();
    if (fn) onCollectionComplete.AddListener(std::move(fn));
}

void DetectableObject::Collected() {
    if (circleImage) {
        tween::Kill(circleImage.get());
        circleImage->sceneObject()->SetActive(false);
    }
    isCollected = true;

    int index = -1;
    if (PeekaroLevel::Instance) {
        const auto& list = PeekaroLevel::Instance->currentDetectableObjectList;
        // The position in the level's list is the key under which the find is stored, so
        // reordering that list would attach saved finds to other objects.
        auto it = std::find_if(list.begin(), list.end(),
                               [this](const Ref<DetectableObject>& d) { return d.get() == this; });
        if (it != list.end()) index = static_cast<int>(it - list.begin());
    }
    ModeType mode = ModeType::Normal;
    int levelNum = 0;
    bool levelCompleted = false;
    if (PeekaroGameManager::Instance) {
        mode = PeekaroGameManager::Instance->currentModeType;
        levelNum = PeekaroGameManager::Instance->currentLevelNum;
        levelCompleted = PeekaroGameManager::Instance->isGameCompleted;
    } else {
        // Without a game manager the mode stays Normal, and the level number is read from the save
        // for that mode.
        levelNum = SaveSystem::GetCurrentLevelIndex(mode, 0);
    }
    const int modeIndex = static_cast<int>(mode);
    // The level played, not the stored current level: completion moves that on to the next
    // level, and a coin picked up after it must not mark the next level's object found. Nor does
    // a find after completion store anything for this level, whose progress completion reset.
    // An object outside the level's list has no stored index.
    if (!levelCompleted) {
        if (index >= 0)
            SaveSystem::SetDetectableItemCollectedState(modeIndex, levelNum, index, true);
        // The count is the interface's running total at this moment; a total raised after this
        // call is not stored by it.
        const int found =
            PeekaroUIManager::Instance ? PeekaroUIManager::Instance->totalItemsCollected : 0;
        SaveSystem::SetCollectedItemsInTheLevel(modeIndex, levelNum, found);
    }

    const int category = static_cast<int>(achievementType);
    // This sits outside the completion check, so a find made after the level is completed still
    // counts towards its achievement. With nothing stored the default 0 makes the first find 1.
    SaveSystem::SetAchievementProgress(category,
                                       SaveSystem::GetAchievementProgress(category, 0) + 1);

    // Handlers run after the saves and before the object is deactivated, so they see the updated
    // progress and an object this method has not yet hidden.
    onCollectionComplete.Invoke();
    sceneObject()->SetActive(false);
}

// Covers an object that is disabled without being collected, whose endless pulse would otherwise
// keep running.
void DetectableObject::OnDisable() {
    if (circleImage) tween::Kill(circleImage.get());
}

PEEKARO_COMPONENT_TYPE(DetectableObject, [](auto& t) {
    t.Field("achievementType", &DetectableObject::achievementType)
        .Field("uniqueIndex", &DetectableObject::uniqueIndex)
        .Field("scrollViewIndex", &DetectableObject::scrollViewIndex)
        .Field("circleImage", &DetectableObject::circleImage)
        .Field("onCollectionComplete", &DetectableObject::onCollectionComplete)
        .Field("isCollected", &DetectableObject::isCollected)
        .Operation("AnimateForSearching", &DetectableObject::AnimateForSearching)
        .Operation("Collected", &DetectableObject::Collected);
});

}  // namespace peekaro
