#pragma once
// A limited level of the timed or the limited-moves mode in the gameplay scene with its whole
// interface, laid out so that every object, the coin, a prop and empty background are in view
// once the level's opening flight is over. The level's limit component is started by its
// level-ready events, as a shipped level's is.
//
// Area 0: a0, a1, a2, a3 (kinds 0, 1, 0, 2), coin c0 and "bush" (a prop: a tap on it is a miss).
// Area 1: b0, b1, b2 (kinds 1, 3, 3) behind "cover1" until it unlocks (three finds of area 0).

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "game/hud/HudFixture.h"
#include "game/hud/LevelFailedByOutOfMoves.h"
#include "game/hud/LevelFailedByTimer.h"
#include "game/hud/LimitViews.h"

namespace peekaro::testing {

inline nlohmann::json LimitedLevelJson(ModeType mode, int budget) {
    nlohmann::json level = SmallLevelJson();
    SetKinds(level, 4);
    auto place = [&](const std::string& id, float x, float y) {
        for (auto& o : level["objects"])
            if (o.value("id", "") == id) {
                o["transform"]["position"][0] = x;
                o["transform"]["position"][1] = y;
            }
    };
    place("a0", -1.5f, -1);
    place("a1", 0, -1);
    place("a2", 1.5f, -1);
    place("a3", 0, -2.5f);
    place("c0", -1.5f, -2.5f);
    place("bush", 1.5f, -2.5f);
    place("b0", -1.5f, 2);
    place("b1", 0, 2);
    place("b2", 1.5f, 2);
    place("cover1", 0, 2);
    place("unlock1", 0, 2);
    for (auto& o : level["objects"])
        if (o.value("id", "") == "cover1") o["components"][0]["size"] = {5, 1.6};
    const bool timed = mode == ModeType::FindObjectsLimitedTime;
    const char* type = timed ? "LevelFailedByTimer" : "LevelFailedByOutOfMoves";
    level["objects"].push_back(
        {{"id", "limit"},
         {"name", "Limit"},
         {"components",
          {{{"type", type}, {timed ? "totalTimeInSeconds" : "totalMoves", budget}}}}});
    LevelComponent(level)["levelReadyEvents"] = nlohmann::json::array({nlohmann::json::array(
        {{{"target", "limit"}, {"component", type}, {"call", "Initialize"}}})});
    return level;
}

class LimitTest : public HudTest {
  protected:
    // Stores the mode as the challenge panel does and plays its first level, stepping until
    // the level is ready and its limit has started; the opening flight is still under way.
    void StartLimited(ModeType mode, int budget) {
        mode_ = mode;
        SaveSystem::SetCurrentModeTypeIndex(static_cast<int>(mode));
        SaveSystem::SetCurrentLevelIndex(mode, 0);
        SetBuildList({{std::string(ModeTypeName(mode)) + "1", LimitedLevelJson(mode, budget)}});
        StartGameplay();
        pan = camera->sceneObject()->AddComponent<PanCameraController>();
        powerUps = gameplay->FindObject("Managers")->AddComponent<PowerUpsManager>();
        powerUps->powerUpTypesList = {PowerUpType::Magnifier, PowerUpType::Compass,
                                      PowerUpType::HourGlass};
        hud = BuildGameplayHud(*gameplay);
        ui = hud.manager;
        views = LimitViews::Instance.get();
        ASSERT_TRUE(views);
        const int frames = StepUntil(
            [&] {
                timer = FindObjectOfType<LevelFailedByTimer>();
                moves = FindObjectOfType<LevelFailedByOutOfMoves>();
                return (timer && timer->isInitialize) || (moves && moves->isInitialize);
            },
            120);
        ASSERT_GE(frames, 0) << "the limit did not start";
        level = PeekaroLevel::Instance.get();
    }
    // Steps until the opening flight is over and every object is where the layout puts it.
    void SettleView() { Wait(1.3f); }

    // Frames stepped until `done` holds (0 when it held at once); -1 when it did not within
    // `cap` frames.
    int StepUntil(const std::function<bool()>& done, int cap) {
        for (int i = 0; i <= cap; ++i) {
            if (done()) return i;
            if (i < cap) Step();
        }
        return -1;
    }

    void TapObject(const std::string& id) { Tap(ScreenOf(id)); }
    // Empty background: no collider there.
    void TapBackground() {
        Vec3 s = camera->WorldToScreenPoint({0, 5, 0});
        Tap({s.x, s.y});
    }
    // Three finds of area 0 open area 1; the new-area panel is closed with no thanks.
    void OpenSecondArea() {
        for (const char* id : {"a0", "a1", "a2"}) TapObject(id);
        ASSERT_GE(StepUntil([&] { return ui->unlockNewAreaPanel->activeSelf(); }, 240), 0);
        Press(Ui("UnlockNewAreaPanel/Card/NoThanksButton"));
        Step();
    }

    std::string TimeText() const { return views->timeLimitTxt->text; }
    std::string MovesText() const { return views->movesTxt->text; }

    log::Capture logs;
    ModeType mode_ = ModeType::Normal;
    LimitViews* views = nullptr;
    LevelFailedByTimer* timer = nullptr;
    LevelFailedByOutOfMoves* moves = nullptr;
};

}  // namespace peekaro::testing
