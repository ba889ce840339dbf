/*
 * Runs one level from scene load to completion. Enabling starts a set-up routine that picks the
 * current search area, has the item list built, replays stored finds, sets the camera limits and
 * then checks whether the area is already done. Reaching the unlock threshold raises and stores
 * the area index and runs the same set-up again, so the routines share that index, the object
 * lists and the list generation. Once the HUD's count of finds reaches the level's total, stored
 * progress is reset and the next level recorded.
 */
#include "game/play/PeekaroLevel.h"

#include <cctype>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteCodec.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/hud/ScrollViewItem.h"
#include "game/menu/LoadScene.h"
#include "game/play/CameraClamp.h"
#include "game/play/DetectableObject.h"
#include "game/play/LevelAnalytics.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/SceneLookup.h"
#include "game/save/SaveSystem.h"
#include "game/sound/SoundManager.h"

namespace peekaro {

Ref<PeekaroLevel> PeekaroLevel::Instance;

namespace {

// Inactive in the hierarchy counts as collected, so an object under a switched-off parent counts
// too.
bool IsCollectedObject(const DetectableObject* d) {
    return d && !d->sceneObject()->activeInHierarchy();
}

// Without a game manager, mode and level fall back to Normal and index 0, and the save calls below
// use that slot.
ModeType CurrentMode() {
    return PeekaroGameManager::Instance ? PeekaroGameManager::Instance->currentModeType
                                        : ModeType::Normal;
}

int CurrentLevelNum() {
    return PeekaroGameManager::Instance ? PeekaroGameManager::Instance->currentLevelNum : 0;
}

int BuildIndexOf(const std::string& sceneName) {
    return LoadScene::Instance ? LoadScene::Instance->GetBuildIndexBySceneName(sceneName)
                               : FindBuildIndexBySceneName(sceneName);
}

}  // namespace

void PeekaroLevel::Awake() {
    if (!Instance) Instance = this;
}

void PeekaroLevel::OnEnable() {
    if (setUpStarted_) return;
    setUpStarted_ = true;
    StartRoutine(SetUpLevel());
}

// Points into searchAreaList, so the result must not outlive a change to that vector; null when
// the index is outside it.
SearchArea* PeekaroLevel::CurrentArea() {
    if (currentSearchAreaIndex < 0 ||
        currentSearchAreaIndex >= static_cast<int>(searchAreaList.size()))
        return nullptr;
    return &searchAreaList[currentSearchAreaIndex];
}

// The awaited order matters: the area choice fills currentDetectableObjectList, the list build
// provides the entries, and the restore needs both to mark finds.
Routine PeekaroLevel::SetUpLevel() {
    co_await SetCurrentSearchArea();
    // Raised for each build, so an object marked on the previous list can be marked once on the
    // new one.
    ++itemListGeneration_;
    if (PeekaroUIManager::Instance) {
        co_await PeekaroUIManager::Instance->SetItemsInTheScroller();
    } else {
        log::Error("PeekaroLevel: no PeekaroUIManager in the scene; the item list is not built");
    }
    co_await RestorePreviousGameState();
    co_await UpdateCameraBoundaries();

    for (GameEvent& e : levelReadyEvents) e.Invoke();
    if (LoadScene::Instance && LoadScene::Instance->panelObj)
        LoadScene::Instance->panelObj->SetActive(false);
    // The flag is cleared below, so a set-up that follows an unlock does not fly by itself. The
    // captured Ref lets a flight that outlives the level finish without touching it.
    if (unlockAreaInitially) {
        Ref<PeekaroLevel> self(this);
        StartRoutine(UnlockNewAreaRoutine([self] {
            if (self) self->PlayAreaUnlockAnimation();
        }));
    }
    AudioListener::pause = false;
    if (SoundManager* sound = SoundManager::Instance.get()) {
        sound->PlayAudioSource(sound->gameplayScreenApearSFX);
        sound->PlayAudioSource(sound->bgAudioSource);
    }
    unlockAreaInitially = false;
    SendLevelEvent("start");
    // Comes after the restore because collected objects are recognised by being inactive. If
    // stored finds already meet the threshold, the next area opens and set-up runs again.
    StartRoutine(CheckAreaUnlockCondition());
}

// Level numbers are reported from 1: a mode named FindCats at index 2 gives mode_findcats_level_3.
void PeekaroLevel::SendLevelEvent(const char* value) const {
    std::string mode(ModeTypeName(CurrentMode()));
    for (char& ch : mode) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    LevelAnalytics::Event(
        "peekaro", "mode_" + mode + "_level_" + std::to_string(CurrentLevelNum() + 1), value);
}

// The total covers all areas without coins, while the two lists hold areas 0 to the current one,
// coins and null entries included.
Routine PeekaroLevel::SetCurrentSearchArea() {
    if (!overrideCurrentSearchAreaIndex)
        currentSearchAreaIndex =
            SaveSystem::GetCurrentLevelSearchAreaIndex(CurrentMode(), CurrentLevelNum(), 0);
    const int areaCount = static_cast<int>(searchAreaList.size());
    if (areaCount > 0 && (currentSearchAreaIndex < 0 || currentSearchAreaIndex >= areaCount)) {
        // Only a level file that lost areas after progress was stored gets here.
        const int fixed = currentSearchAreaIndex < 0 ? 0 : areaCount - 1;
        log::Warning("PeekaroLevel: stored area index {} is outside 0..{}; using {}",
                     currentSearchAreaIndex, areaCount - 1, fixed);
        // With three areas, a stored 5 becomes 2 and a negative index becomes 0.
        currentSearchAreaIndex = fixed;
    }
    currentDetectableObjectList.clear();
    unlockAreaDetectableObjectList.clear();
    totalDetectableObjectInThisLevel = 0;
    const int c = currentSearchAreaIndex;
    for (int i = 0; i < areaCount; ++i) {
        SearchArea& area = searchAreaList[i];
        for (const Ref<DetectableObject>& d : area.detectableObjectsList)
            if (d && !d->IsCoin()) ++totalDetectableObjectInThisLevel;
        // With the current index 1 of three areas, area 0 has its thingsToEnble on and its
        // animator off, area 1 has both on, and area 2 has only thingsToDisable and its animator
        // on.
        if (area.thingsToEnble) area.thingsToEnble->SetActive(i <= c);
        if (area.thingsToDisable) area.thingsToDisable->SetActive(i > c);
        if (i <= c) {
            // Nulls are kept and areas appended in order because the position in this list is the
            // key of the stored found flag; opening another area only adds positions at the end.
            for (const Ref<DetectableObject>& d : area.detectableObjectsList) {
                currentDetectableObjectList.push_back(d);
                unlockAreaDetectableObjectList.push_back(d);
            }
        }
        if (area.unlockAreaAnimator) area.unlockAreaAnimator->sceneObject()->SetActive(i >= c);
    }
    co_await NextFrame();
}

Routine PeekaroLevel::RestorePreviousGameState() {
    co_await RestoreLevel();
}

// Replays stored finds by list position. Coins are only hidden; other objects also raise the HUD
// count and are marked on their item-list entry.
Routine PeekaroLevel::RestoreLevel() {
    const int modeIndex = static_cast<int>(CurrentMode());
    const int levelNum = CurrentLevelNum();
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    for (size_t k = 0; k < currentDetectableObjectList.size(); ++k) {
        DetectableObject* d = currentDetectableObjectList[k].get();
        if (!d ||
            !SaveSystem::GetDetectableItemCollectedState(modeIndex, levelNum, static_cast<int>(k)))
            continue;
        if (d->IsCoin()) {
            d->sceneObject()->SetActive(false);
            continue;
        }
        if (ui) {
            ++ui->totalItemsCollected;
            ui->UpdateTotlItemsCounterTxt();
        }
        d->sceneObject()->SetActive(false);
        MarkFoundInItemList(*d);
    }
    co_await EndOfFrame();
}

void PeekaroLevel::MarkFoundInItemList(DetectableObject& object) {
    if (object.countedInItemList == itemListGeneration_) return;
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (!ui) return;
    const int index = object.scrollViewIndex;
    if (index < 0 || index >= static_cast<int>(ui->scrollViewItemsList.size())) return;
    ScrollViewItem* entry = ui->scrollViewItemsList[index].get();
    // The kind must match as well, so a stale index cannot mark another kind's entry.
    if (!entry || entry->uniqueIndex != object.uniqueIndex) return;
    object.countedInItemList = itemListGeneration_;
    entry->ObjectFound();
}

Routine PeekaroLevel::UpdateCameraBoundaries() {
    // A level scene file cannot name an object of the gameplay scene; the clamp is found there,
    // also while a lesson of the tutorial has it switched off.
    if (!cameraClampScript) cameraClampScript = FindObjectOfType<CameraClamp>(true);
    if (SearchArea* area = CurrentArea(); area && cameraClampScript) {
        const SearchAreaBoundry& b = area->searchAreaBoundary;
        cameraClampScript->mapMinX = b.cameraLimitMinXOffset;
        cameraClampScript->mapMaxX = b.cameraLimitMaxXOffset;
        cameraClampScript->mapMinY = b.cameraLimitMinYOffset;
        cameraClampScript->mapMaxY = b.cameraLimitMaxYOffset;
    }
    co_await NextFrame();
}

void PeekaroLevel::PlayAreaUnlockAnimation() {
    if (SearchArea* area = CurrentArea(); area && area->unlockAreaAnimator)
        area->unlockAreaAnimator->Play("AreaUnlock");
}

void PeekaroLevel::PlayUnlockOfCurrentArea() {
    Ref<PeekaroLevel> self(this);
    StartRoutine(UnlockNewAreaRoutine([self] {
        if (self) self->PlayAreaUnlockAnimation();
    }));
}

// Hands the flight to the game manager without waiting for it; onComplete runs when the flight
// reports its end. With no animator or no active manager, onComplete runs at once, so the caller's
// next step still happens.
Routine PeekaroLevel::UnlockNewAreaRoutine(std::function<void()> onComplete) {
    SearchArea* area = CurrentArea();
    PeekaroGameManager* gm = PeekaroGameManager::Instance.get();
    if (area && area->unlockAreaAnimator && gm && gm->isActiveAndEnabled()) {
        gm->StartRoutine(gm->SendCameraTowardsItem(
            Ref<Transform>(area->unlockAreaAnimator->transform()), [onComplete] {
                if (onComplete) onComplete();
            }));
    } else if (onComplete) {
        onComplete();
    }
    co_await NextFrame();
}

// Recounts from scratch, leaving out coins. Ten objects give 750 / 100 = 7, so the seventh find
// opens the next area; an area without countable objects has threshold 0 and passes at once.
Routine PeekaroLevel::CheckAreaUnlockCondition() {
    itemsCollectedInCurrentArea = 0;
    itemsToCollectToUnlockNextArea = 0;
    if (SearchArea* area = CurrentArea()) {
        for (const Ref<DetectableObject>& d : area->detectableObjectsList) {
            if (!d || d->IsCoin()) continue;
            ++itemsToCollectToUnlockNextArea;
            if (IsCollectedObject(d.get())) ++itemsCollectedInCurrentArea;
        }
    }
    log::Info("items collected in current area : {} , items to collect to unlock next area : {}",
              itemsCollectedInCurrentArea, itemsToCollectToUnlockNextArea);
    if (itemsCollectedInCurrentArea >= UnlockThreshold(itemsToCollectToUnlockNextArea))
        SearchAreaCompleted();
    co_await NextFrame();
}

// Does nothing in the last area. Otherwise the index is stored before set-up restarts, because
// SetCurrentSearchArea reads it back from the store unless overridden.
void PeekaroLevel::SearchAreaCompleted() {
    const int n = currentSearchAreaIndex + 1;
    if (n >= static_cast<int>(searchAreaList.size())) return;
    currentSearchAreaIndex = n;
    SaveSystem::SetCurrentLevelSearchAreaIndex(CurrentMode(), CurrentLevelNum(), n);
    if (PeekaroUIManager::Instance) PeekaroUIManager::Instance->OpenUnlockNewAreaPanel();
    StartRoutine(SetUpLevel());
}

Routine PeekaroLevel::CheckLevelCompletedCondition() {
    const int found =
        PeekaroUIManager::Instance ? PeekaroUIManager::Instance->totalItemsCollected : 0;
    log::Info(
        "check level complete condition, totalItemsCollected {}, totalDetectableObjectInThisLevel "
        "{}",
        found, totalDetectableObjectInThisLevel);
    // Every arrival after the last find checks again (coins, pictures still in the air); the
    // level is completed, reported and moved on once.
    if (found >= totalDetectableObjectInThisLevel && !levelCompleted_) {
        levelCompleted_ = true;
        const ModeType mode = CurrentMode();
        const int modeIndex = static_cast<int>(mode);
        const int levelNum = CurrentLevelNum();
        // Found flags are keyed by position across all areas, coins and nulls included, so the
        // list sizes are summed: areas of 5 and 8 entries clear keys 0 to 12.
        int stored = 0;
        for (const SearchArea& area : searchAreaList)
            stored += static_cast<int>(area.detectableObjectsList.size());
        for (int k = 0; k < stored; ++k)
            SaveSystem::SetDetectableItemCollectedState(modeIndex, levelNum, k, false);
        SaveSystem::SetCurrentLevelSearchAreaIndex(mode, levelNum, 0);
        SaveSystem::SetCollectedItemsInTheLevel(modeIndex, levelNum, 0);

        int unlocked = SaveSystem::GetTotalLevelsUnlocked(mode, 1);
        // LevelSceneName adds 1 itself, so finishing index 0 of Normal looks for Normal2. With 1
        // level unlocked the count becomes 2; replaying index 0 with 3 unlocked leaves it at 3.
        if (BuildIndexOf(PeekaroGameManager::LevelSceneName(mode, levelNum + 1)) != -1) {
            if (levelNum + 1 >= unlocked) ++unlocked;
        } else {
            log::Info("All Levels Are Completed");
        }
        SaveSystem::SetCurrentLevelIndex(mode, levelNum + 1);
        SaveSystem::SetTotalLevelsUnlocked(mode, unlocked);
        SendLevelEvent("complete");
        if (PeekaroUIManager::Instance) PeekaroUIManager::Instance->LevelCompleted();
    }
    co_await NextFrame();
}

// Before the last area this is the threshold minus the finds, as counted by
// CheckAreaUnlockCondition: ten objects with four found give 7 - 4 = 3. In the last area it counts
// the non-coin objects still active in all areas.
int PeekaroLevel::ItemsLeftToUnlockNewArea() const {
    if (currentSearchAreaIndex < static_cast<int>(searchAreaList.size()) - 1)
        return UnlockThreshold(itemsToCollectToUnlockNextArea) - itemsCollectedInCurrentArea;
    int left = 0;
    for (const SearchArea& area : searchAreaList)
        for (const Ref<DetectableObject>& d : area.detectableObjectsList)
            if (d && !d->IsCoin() && d->sceneObject()->activeInHierarchy()) ++left;
    return left;
}

// These strings are the keys level files use, so renaming one breaks files that contain it. Lists
// and counts rebuilt by set-up are left out.
PEEKARO_COMPONENT_TYPE(PeekaroLevel, [](auto& t) {
    t.Field("itemsReferencesList", &PeekaroLevel::itemsReferencesList)
        .Field("searchAreaList", &PeekaroLevel::searchAreaList)
        .Field("confettiParticlesObject", &PeekaroLevel::confettiParticlesObject)
        .Field("cameraClampScript", &PeekaroLevel::cameraClampScript)
        .Field("levelReadyEvents", &PeekaroLevel::levelReadyEvents)
        .Field("overrideCurrentSearchAreaIndex", &PeekaroLevel::overrideCurrentSearchAreaIndex)
        .Field("currentSearchAreaIndex", &PeekaroLevel::currentSearchAreaIndex)
        .Field("unlockAreaInitially", &PeekaroLevel::unlockAreaInitially)
        .Operation("PlayUnlockOfCurrentArea", &PeekaroLevel::PlayUnlockOfCurrentArea)
        .Operation("PlayAreaUnlockAnimation", &PeekaroLevel::PlayAreaUnlockAnimation);
});

}  // namespace peekaro
