/*
 * Reads, clears and reports the progress of one limited level for both limit components. They call
 * ReadLimitedLevel once and pass the resulting LimitedLevel to the other functions, which work
 * from that copy and need neither the level nor the gameplay manager to be alive.
 */
#include "game/hud/LevelLimit.h"

#include <cctype>
#include <string>

#include "engine/core/Scene.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/LevelAnalytics.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"

namespace peekaro {

namespace {

// Searches the given scene first, so that the level found belongs to the caller's scene; Instance
// is only the fallback.
const PeekaroLevel* LevelOf(const Scene& scene) {
    for (const auto& o : scene.objects())
        if (const auto* level = o->GetComponent<PeekaroLevel>()) return level;
    return PeekaroLevel::Instance.get();
}

}  // namespace

LimitedLevel ReadLimitedLevel(const Scene& scene) {
    LimitedLevel out;
    if (const PeekaroGameManager* manager = PeekaroGameManager::Instance.get()) {
        out.known = true;
        out.mode = manager->currentModeType;
        out.levelNum = manager->currentLevelNum;
    }
    // Sums over all areas, not just the current one: areas of 12 and 8 objects give 20 positions.
    if (const PeekaroLevel* level = LevelOf(scene))
        for (const SearchArea& area : level->searchAreaList)
            out.storedPositions += static_cast<int>(area.detectableObjectsList.size());
    return out;
}

void ResetLimitedLevelProgress(const LimitedLevel& level, int positions) {
    // Without this check the default values would clear the progress of level 0 in Normal mode.
    if (!level.known) return;
    const int modeIndex = static_cast<int>(level.mode);
    for (int i = 0; i < positions; ++i)
        SaveSystem::ResetDetectableItemCollectedState(modeIndex, level.levelNum, i);
    SaveSystem::ResetItemsCollectedInThisLevel(modeIndex, level.levelNum);
    SaveSystem::SetCurrentLevelSearchAreaIndex(level.mode, level.levelNum, 0);
}

bool HasStoredProgress(const LimitedLevel& level) {
    if (!level.known) return false;
    const int modeIndex = static_cast<int>(level.mode);
    // The two single values are read first; the flags are looped over only if both are 0.
    if (SaveSystem::GetCollectedItemsInTheLevel(modeIndex, level.levelNum) != 0) return true;
    if (SaveSystem::GetCurrentLevelSearchAreaIndex(level.mode, level.levelNum, 0) != 0) return true;
    for (int i = 0; i < level.storedPositions; ++i)
        if (SaveSystem::GetDetectableItemCollectedState(modeIndex, level.levelNum, i)) return true;
    return false;
}

void SendLevelFailedEvent(const LimitedLevel& level) {
    std::string mode(ModeTypeName(level.mode));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : mode) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    LevelAnalytics::Event("peekaro",
                          "mode_" + mode + "_level_" + std::to_string(level.levelNum + 1), "fail");
}

void ShowVideoNotAvailableAlert() {
    PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
    if (!ui || (ui->alertPopUpObj && ui->alertPopUpObj->activeSelf())) return;
    if (ui->alertPopUpText) ui->alertPopUpText->SetText("Video Not Available");
    SetShown(ui->alertPopUpObj, true);
}

}  // namespace peekaro
