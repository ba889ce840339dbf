/*
 * Turns stored progress into the look of a mode's level buttons and starts the chosen level.
 * LayOutButtons reads the current and unlocked values from SaveSystem and shows each button as
 * current, completed or locked. A press goes through LevelButtonPressed to StartLevel, which
 * stores mode and level before it requests the gameplay scene, so that they are in place when it
 * loads.
 */
#include "game/menu/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/menu/LoadScene.h"
#include "game/save/SaveSystem.h"
#include "game/sound/AudioManager.h"

namespace peekaro {

void StartLevel(Component& owner, ModeType mode, int levelIndex) {
    if (AudioManager* bank = AudioManager::Instance.get()) bank->PlayAudio(bank->playSFX);
    SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(mode));
    SaveSystem::SetCurrentLevelIndex(mode, levelIndex);
    if (LoadScene* loader = LoadScene::Instance.get()) {
        owner.StartRoutine(loader->LoadSceneWithParameter("Peekaro"));
    } else {
        log::Warning("LoadScene Instance == null; loading Peekaro without a loading screen");
        Engine::Current().scenes().LoadSceneAsync("Peekaro", LoadSceneMode::Single);
    }
}

void ShowCompleted(LevelSelectionButton& button) {
    // Completion resets the level's stored find count, so the count would read "Let's Start"
    // and an empty bar on a level the player has finished.
    button.SetProgress(button.totalItemsCollectToComplete);
    button.SetCaption(kCompletedCaption);
}

Routine LevelSelection::Initialize() {
    LayOutButtons();
    Close();
    co_await NextFrame();
}

void LevelSelection::LayOutButtons() {
    Transform* content = levelContentTrans.get();
    if (!content) {
        log::Warning("LevelSelection: no levelContentTrans; the list stays empty");
        return;
    }
    const int current = SaveSystem::GetCurrentLevelIndex(modeType, 0);
    const int unlocked = SaveSystem::GetTotalLevelsUnlocked(modeType, 1);
    const int modeNumber = static_cast<int>(modeType);
    int i = 0;
    for (Transform* child : content->children()) {
        // Counted before the button test, so a child without a button still uses up a level number
        // and later buttons keep theirs.
        const int level = i++;
        auto* button = child->sceneObject()->GetComponent<LevelSelectionButton>();
        if (!button) continue;
        // With unlocked = 3 and current = 2, levels 0 and 1 show as completed, 2 can be pressed
        // and 3 onward are locked. A current level at or above the unlocked count leaves no button
        // pressable.
        if (level < unlocked) {
            if (level == current) {
                button->StartHighlights();
                button->ShowFaces(true, false, false);
                button->interactable = true;
            } else {
                button->ShowFaces(false, false, true);
                button->interactable = false;
                ShowCompleted(*button);
                // Skips the lines below, which would replace the full bar and the caption with the
                // stored count.
                continue;
            }
            const int collected = SaveSystem::GetCollectedItemsInTheLevel(modeNumber, level);
            button->SetProgress(collected);
            button->SetCaption(ProgressCaptionFor(collected));
        } else {
            button->interactable = false;
            button->ShowFaces(false, true, false);
            button->SetCaption("Locked");
        }
    }
}

void LevelSelection::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void LevelSelection::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

void LevelSelection::LevelButtonPressed(int levelIndex) {
    // The initial -1 lets a first press on level 0 through; pressing the same level again is
    // ignored, so it does not request a second load.
    if (levelIndex == currentLevelIndex) return;
    currentLevelIndex = levelIndex;
    StartLevel(*this, modeType, levelIndex);
}

void LevelSelection::LevelNameSave(LevelSelectionButton* levelSelectionButton) {
    if (!levelSelectionButton) return;
    Prefs::SetString("LevelName", levelSelectionButton->levelName);
}

// currentLevelIndex is not registered, so a scene file cannot set it and it stays -1 until a
// press.
PEEKARO_COMPONENT_TYPE(LevelSelection, [](auto& t) {
    t.Field("modeType", &LevelSelection::modeType)
        .Field("panelObj", &LevelSelection::panelObj)
        .Field("levelContentTrans", &LevelSelection::levelContentTrans)
        .Operation("Open", &LevelSelection::Open)
        .Operation("Close", &LevelSelection::Close)
        .Operation("LevelButtonPressed", &LevelSelection::LevelButtonPressed);
});

}  // namespace peekaro
