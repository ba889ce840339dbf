#include "game/screens/Autoplay.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/storage/Prefs.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/play/GameTestManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/screens/MainMenuScene.h"
#include "game/screens/gameplay/TutorialAutoplay.h"

namespace peekaro {

std::optional<AutoplayLevel> ParseLevelSceneName(std::string_view name) {
    size_t digits = name.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == name.size() || name.size() - digits > 6) return std::nullopt;
    auto mode = ModeTypeFromName(name.substr(0, digits));
    if (!mode) return std::nullopt;
    int number = 0;
    for (char c : name.substr(digits)) number = number * 10 + (c - '0');
    if (number < 1) return std::nullopt;
    return AutoplayLevel{*mode, number - 1};
}

void PrepareAutoplay(const AutoplayLevel& level) {
    SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(level.mode));
    SaveSystem::SetCurrentLevelIndex(level.mode, level.levelIndex);
    Prefs::SetString("LevelName", MenuLevelInfo(level.mode, level.levelIndex).displayName);
}

void AutoplayDriver::Start() {
    StartRoutine(Drive());
}

void AutoplayDriver::Fail(std::string reason) {
    finished_ = true;
    failure_ = std::move(reason);
    log::Error("autoplay {}: {}", levelName, failure_);
    Engine::Current().Quit();
}

Routine AutoplayDriver::Drive() {
    const int startFrame = Time::frameCount();
    auto overCap = [&] { return Time::frameCount() - startFrame > frameCap; };

    while (!(PeekaroLevel::Instance && PeekaroUIManager::Instance &&
             PeekaroUIManager::Instance->scrollViewItemsList.size() > 0)) {
        if (overCap()) {
            if (!PeekaroGameManager::Instance)
                Fail("the gameplay scene has no gameplay manager");
            else if (!PeekaroLevel::Instance)
                Fail("the level scene " + levelName + " did not load");
            else
                Fail("the gameplay interface did not build the item list");
            co_return;
        }
        if (Engine::Current().scenes().GetSceneByName("MainMenu")) {
            Fail("the game went back to the main menu before the level started (no scene " +
                 levelName + "?)");
            co_return;
        }
        co_await NextFrame();
    }
    // Let the level's first unlock flight and set-up settle before collecting.
    co_await Seconds(1.5f);
    // Counted from before the lessons: a coin the compass points at is tapped, and pays.
    const int coinsBefore = SaveSystem::TotalCoins();
    // A level that teaches the game is played through its lessons first, as a player would.
    std::string lessonFailure;
    co_await PlayTutorialLessons(frameCap, &lessonFailure);
    if (!lessonFailure.empty()) {
        Fail(lessonFailure);
        co_return;
    }

    GameTestManager* tester = FindObjectOfType<GameTestManager>();
    if (!tester) {
        Fail("the gameplay scene has no automatic collection driver");
        co_return;
    }
    tester->delayBetweenCollection = delayBetweenCollection;
    tester->AutoCompletePressed();

    int areasUnlocked = 1;
    int coinValue = 0;
    while (true) {
        PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
        if (!ui) {
            Fail("the gameplay interface is gone");
            co_return;
        }
        if (ui->levelCompletedPanel && ui->levelCompletedPanel->activeInHierarchy()) {
            coinValue = ui->coinsAdditionValue;
            break;
        }
        if (ui->unlockNewAreaPanel && ui->unlockNewAreaPanel->activeInHierarchy()) {
            ++areasUnlocked;
            log::Info("autoplay: new area {}; pressing play", areasUnlocked);
            ui->UnlockNewAreaPlayBtn();
        }
        if (overCap()) {
            Fail(
                fmt::format("the level-completed panel did not open within {} frames (found "
                            "{}/{})",
                            frameCap, ui->totalItemsCollected, ui->totalItemsAvailableToCollect));
            co_return;
        }
        co_await NextFrame();
    }

    // Counted from the objects themselves: a collected object is an inactive one. (The
    // driver sends coins through the inventory path too, so the interface's found counter
    // includes them.)
    PeekaroLevel* lvl = PeekaroLevel::Instance.get();
    Outcome& out = outcome_;
    out.areasUnlocked = areasUnlocked;
    if (lvl)
        for (const auto& o : lvl->currentDetectableObjectList) {
            if (!o) continue;
            const bool collected = !o->sceneObject()->activeSelf();
            if (o->IsCoin()) {
                ++out.coinsTotal;
                out.coinsFound += collected;
            } else {
                ++out.total;
                out.found += collected;
            }
        }
    out.areas = lvl ? static_cast<int>(lvl->searchAreaList.size()) : 0;
    // The driver picks coins up as it picks up objects, without the tap that pays a coin out;
    // the line says so, so that a balance that did not grow does not read as lost coins.
    summary_ = fmt::format(
        "autoplay {}: found {}/{} objects, areas unlocked {}/{}, coins found {}/{}, not added to "
        "your coins (only a tap adds them, {} each; coin balance {}, {:+} this run), stored {} "
        "current level index {}, levels unlocked {}",
        levelName, out.found, out.total, out.areasUnlocked, out.areas, out.coinsFound,
        out.coinsTotal, coinValue, SaveSystem::TotalCoins(), SaveSystem::TotalCoins() - coinsBefore,
        ModeTypeName(level.mode), SaveSystem::GetCurrentLevelIndex(level.mode, 0),
        SaveSystem::GetTotalLevelsUnlocked(level.mode, 0));
    finished_ = true;
    log::Info("{}", summary_);
    Engine::Current().Quit();
}

}  // namespace peekaro
