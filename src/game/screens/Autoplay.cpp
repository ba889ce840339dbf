#include "game/screens/Autoplay.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/gestures/PinchZoomCameraController.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Prefs.h"
#include "game/hud/LevelFailedByOutOfMoves.h"
#include "game/hud/LevelFailedByTimer.h"
#include "game/hud/LimitViews.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/CameraClamp.h"
#include "game/play/DetectableObject.h"
#include "game/play/GameTestManager.h"
#include "game/play/PeekaroGameManager.h"
#include "game/play/PeekaroLevel.h"
#include "game/save/SaveSystem.h"
#include "game/screens/gameplay/TutorialAutoplay.h"
#include "game/screens/menu/MainMenuScene.h"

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

namespace {

// The first object still to find that takes taps, coins aside, in the level's list order.
DetectableObject* NextToTap() {
    PeekaroLevel* level = PeekaroLevel::Instance.get();
    if (!level) return nullptr;
    for (const Ref<DetectableObject>& d : level->currentDetectableObjectList) {
        if (!d || d->IsCoin() || !d->sceneObject()->activeInHierarchy()) continue;
        auto* box = d->GetComponent<BoxCollider2D>();
        if (box && box->enabled()) return d.get();
    }
    return nullptr;
}

// On the screen and clear of the interface: a tap there reaches the level.
bool ReachesTheLevel(Vec2 p) {
    const Vec2 screen = Input::screenSize();
    return p.x >= 1 && p.y >= 1 && p.x <= screen.x - 1 && p.y <= screen.y - 1 &&
           !Input::IsPointerOverUI(p);
}

bool Shown(const Ref<SceneObject>& o) {
    return o && o->activeInHierarchy();
}

}  // namespace

std::string AutoplayDriver::LimitRanOut() const {
    const LimitViews* views = LimitViews::Instance.get();
    if (!views) return {};
    if (Shown(views->outOfTimeLevelFailedPanel)) return "the time ran out";
    if (Shown(views->outOfMovesLevelFailedPanel)) return "the moves ran out";
    return {};
}

Routine AutoplayDriver::TapEveryObject() {
    while (!finished_) {
        PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
        PeekaroGameManager* manager = PeekaroGameManager::Instance.get();
        // Taps wait while a picture is still on its way to the list (its arrival may open a
        // new area, whose panel covers the level and whose flight moves the camera), while a
        // panel covers the level and while the camera flies.
        const bool wait = !ui || !manager || manager->isGameCompleted ||
                          (ui->spawnedUIReference && ui->spawnedUIReference->childCount() > 0) ||
                          Shown(ui->unlockNewAreaPanel) || Shown(ui->levelCompletedPanel) ||
                          manager->SendCameraTowardsItemRoutine.IsRunning() ||
                          !LimitRanOut().empty();
        DetectableObject* target = wait ? nullptr : NextToTap();
        Camera* camera = Camera::main();
        if (!target || !camera) {
            co_await NextFrame();
            continue;
        }
        // A flight to a new area may have begun in this very frame: the camera must stand still.
        const Vec3 before = camera->transform()->position();
        co_await NextFrame();
        if (!camera || camera->transform()->position() != before) continue;
        Ref<DetectableObject> aim(target);
        const std::string name = target->sceneObject()->name;
        auto* pinch = camera->sceneObject()->GetComponent<PinchZoomCameraController>();
        const CameraClamp* clamp = FindObjectOfType<CameraClamp>();
        // The closest view first: the bars and buttons cover the least of the level there.
        const float zooms[] = {pinch ? pinch->minZoom : camera->orthographicSize,
                               pinch ? (pinch->minZoom + pinch->maxZoom) / 2 : 0,
                               pinch ? pinch->maxZoom : 0};
        bool inView = false, moved = false;
        Vec2 at{};
        for (float zoom : zooms) {
            if (zoom <= 0) continue;
            if (pinch) pinch->SetZoom(zoom);
            co_await NextFrame();
            if (!aim) break;
            const Vec3 p = aim->transform()->position();
            Vec3 view{p.x, p.y, camera->transform()->position().z};
            if (clamp) view = clamp->ClampCam(view);
            camera->transform()->SetPosition(view);
            co_await NextFrame();
            if (!aim) break;
            // Something else moved the camera (a flight): try again once it is over.
            if ((moved = camera->transform()->position() != view)) break;
            const Vec3 s = camera->WorldToScreenPoint(aim->transform()->position());
            at = {s.x, s.y};
            if ((inView = ReachesTheLevel(at))) break;
        }
        if (!aim || moved) continue;
        if (!inView) {
            Fail(name + " cannot be brought into view clear of the interface");
            co_return;
        }
        Input::PushPointer({PointerEvent::Kind::Down, 0, at});
        co_await NextFrame();
        Input::PushPointer({PointerEvent::Kind::Up, 0, at});
        co_await NextFrame();
        bool hit = false;
        for (int i = 0; i < 30 && !hit; ++i) {
            auto* box = aim ? aim->GetComponent<BoxCollider2D>() : nullptr;
            hit = !aim || !box || !box->enabled();
            if (!hit) co_await NextFrame();
        }
        if (!hit) {
            Fail(fmt::format("a tap at ({:.0f}, {:.0f}) did not find {}", at.x, at.y, name));
            co_return;
        }
        co_await Seconds(delayBetweenCollection);
    }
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

    if (level.mode == ModeType::FindObjectsLimitedMoves) {
        StartRoutine(TapEveryObject());
    } else {
        GameTestManager* tester = FindObjectOfType<GameTestManager>();
        if (!tester) {
            Fail("the gameplay scene has no automatic collection driver");
            co_return;
        }
        tester->delayBetweenCollection = delayBetweenCollection;
        tester->AutoCompletePressed();
    }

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
        if (const std::string why = LimitRanOut(); !why.empty()) {
            Fail(fmt::format("{} before the level was completed (found {}/{})", why,
                             ui->totalItemsCollected, ui->totalItemsAvailableToCollect));
            co_return;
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
    std::string limitLeft;
    if (const auto* timer = FindObjectOfType<LevelFailedByTimer>()) {
        out.secondsLeft = timer->secondsShown();
        limitLeft = ", time left " + LevelFailedByTimer::TimeText(out.secondsLeft);
    }
    if (const auto* moves = FindObjectOfType<LevelFailedByOutOfMoves>()) {
        out.movesLeft = moves->movesLeft;
        out.totalMoves = moves->totalMoves;
        limitLeft = fmt::format(", moves left {}/{}", out.movesLeft, out.totalMoves);
    }
    // The driver picks coins up as it picks up objects, without the tap that pays a coin out;
    // the line says so, so that a balance that did not grow does not read as lost coins.
    summary_ = fmt::format(
        "autoplay {}: found {}/{} objects, areas unlocked {}/{}, coins found {}/{}, not added to "
        "your coins (only a tap adds them, {} each; coin balance {}, {:+} this run), stored {} "
        "current level index {}, levels unlocked {}{}",
        levelName, out.found, out.total, out.areasUnlocked, out.areas, out.coinsFound,
        out.coinsTotal, coinValue, SaveSystem::TotalCoins(), SaveSystem::TotalCoins() - coinsBefore,
        ModeTypeName(level.mode), SaveSystem::GetCurrentLevelIndex(level.mode, 0),
        SaveSystem::GetTotalLevelsUnlocked(level.mode, 0), limitLeft);
    finished_ = true;
    log::Info("{}", summary_);
    Engine::Current().Quit();
}

}  // namespace peekaro
