#pragma once
// The gameplay scene of the play tests with the whole gameplay interface built over it, a
// power-up manager, and helpers that press interface elements through real taps.

#include <gtest/gtest.h>

#include <string>

#include "engine/gestures/PanCameraController.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/PlayFixture.h"
#include "game/play/PowerUpsManager.h"
#include "game/screens/gameplay/GameplayHud.h"

namespace peekaro::testing {

// Sets the kind of the level object `id` and optionally its x position.
inline void SetKind(nlohmann::json& level, const std::string& id, int kind) {
    for (auto& o : level["objects"])
        if (o.value("id", "") == id)
            for (auto& c : o["components"])
                if (c["type"] == "DetectableObject") c["uniqueIndex"] = kind;
}
inline void SetX(nlohmann::json& level, const std::string& id, float x) {
    for (auto& o : level["objects"])
        if (o.value("id", "") == id) o["transform"]["position"][0] = x;
}
inline nlohmann::json& LevelComponent(nlohmann::json& level) {
    for (auto& o : level["objects"])
        if (o.value("id", "") == "level") return o["components"][0];
    return level;
}
// A kind table of `count` kinds with emoji pictures.
inline void SetKinds(nlohmann::json& level, int count) {
    static const char* const kEmoji[] = {"emoji:1F34E", "emoji:1F388", "emoji:1F431",
                                         "emoji:1F3A9", "emoji:1F511", "emoji:1F3B8"};
    nlohmann::json kinds = nlohmann::json::array();
    for (int k = 0; k < count; ++k)
        kinds.push_back({{"uniqueIndex", k}, {"sprite", kEmoji[k % 6]}});
    LevelComponent(level)["itemsReferencesList"] = kinds;
}

class HudTest : public PlayTest {
  protected:
    // The gameplay scene with the interface, then the level `name` from `level`.
    void StartLevel(nlohmann::json level, const std::string& name = "Normal1") {
        SetBuildList({{name, std::move(level)}});
        StartGameplay();
        pan = camera->sceneObject()->AddComponent<PanCameraController>();
        powerUps = gameplay->FindObject("Managers")->AddComponent<PowerUpsManager>();
        powerUps->powerUpTypesList = {PowerUpType::Magnifier, PowerUpType::Compass,
                                      PowerUpType::HourGlass};
        hud = BuildGameplayHud(*gameplay);
        ui = hud.manager;
        RunUntilLevelReady();
    }

    SceneObject* Ui(const std::string& path) {
        Transform* t = hud.canvas->transform()->Find(path);
        return t ? t->sceneObject() : nullptr;
    }
    Vec2 CentreOf(SceneObject* o) {
        Rect r =
            ui::RectTransformUtility::GetScreenRect(static_cast<RectTransform*>(o->transform()));
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    Vec2 PivotOf(SceneObject* o) {
        auto p = ui::RectTransformUtility::GetPivotScreenPoint(
            static_cast<RectTransform*>(o->transform()));
        return p ? *p : Vec2{-1, -1};
    }
    // A real tap on the middle of an interface element.
    void Press(SceneObject* o) {
        ASSERT_TRUE(o);
        ASSERT_TRUE(o->activeInHierarchy()) << o->name << " is not shown";
        Tap(CentreOf(o));
    }
    void PressKey(Key key) {
        Input::PushKey(key);
        Step();
    }
    ScrollViewItem* Entry(int index) {
        return index < static_cast<int>(ui->scrollViewItemsList.size())
                   ? ui->scrollViewItemsList[index].get()
                   : nullptr;
    }
    std::string EntryText(int index) {
        ScrollViewItem* e = Entry(index);
        return e && e->countText ? e->countText->text : "<none>";
    }
    // Seconds of frames at 60 per second.
    void Wait(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    GameplayHud hud;
    PeekaroUIManager* ui = nullptr;
    PowerUpsManager* powerUps = nullptr;
    PanCameraController* pan = nullptr;
};

}  // namespace peekaro::testing
