#include "game/menu/PremiumLevelSelection.h"

#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/storage/Prefs.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

void PremiumLevelSelection::Start() {
    LayOutButtons();
}

void PremiumLevelSelection::LayOutButtons() {
    Transform* content = levelContentTrans.get();
    if (!content) {
        log::Warning("PremiumLevelSelection: no levelContentTrans; the list stays empty");
        return;
    }
    const int modeNumber = static_cast<int>(modeType);
    int i = 0;
    for (Transform* child : content->children()) {
        const int level = i++;
        auto* button = child->sceneObject()->GetComponent<LevelSelectionButton>();
        if (!button) continue;
        // Exactly 1, as the list reads it; gameplay writes 1 on completion.
        if (SaveSystem::GetPremiumLevelCompleted(modeType, level) == 1) {
            button->ShowFaces(false, false, true);
            button->interactable = false;
            ShowCompleted(*button);
            continue;
        } else {
            button->StartHighlights();
            button->ShowFaces(true, false, false);
            button->interactable = true;
        }
        const int collected = SaveSystem::GetCollectedItemsInTheLevel(modeNumber, level);
        button->SetProgress(collected);
        button->SetCaption(ProgressCaptionFor(collected));
    }
}

void PremiumLevelSelection::Open() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(true);
}

void PremiumLevelSelection::Close() {
    if (SceneObject* panel = panelObj.get()) panel->SetActive(false);
}

void PremiumLevelSelection::LevelButtonPressed(int levelIndex) {
    // Without this a second tap during the load would start a second load of "Peekaro".
    if (loading_) return;
    loading_ = true;
    StartLevel(*this, modeType, levelIndex);
}

void PremiumLevelSelection::LevelNameSave(LevelSelectionButton* button) {
    // A button's press saves its name before LevelButtonPressed ignores it; the name of the
    // level that is loading must stay, for gameplay's bar and completion title.
    if (!button || loading_) return;
    Prefs::SetString("LevelName", button->levelName);
}

PEEKARO_COMPONENT_TYPE(PremiumLevelSelection, [](auto& t) {
    t.Field("modeType", &PremiumLevelSelection::modeType)
        .Field("panelObj", &PremiumLevelSelection::panelObj)
        .Field("levelContentTrans", &PremiumLevelSelection::levelContentTrans)
        .Operation("Open", &PremiumLevelSelection::Open)
        .Operation("Close", &PremiumLevelSelection::Close)
        .Operation("LevelButtonPressed", &PremiumLevelSelection::LevelButtonPressed);
});

}  // namespace peekaro
