#pragma once
// The gameplay scene with its whole interface over a small level that carries the tutorial set,
// and the steps a player takes through the lessons with real taps.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/hud/HudFixture.h"
#include "game/play/ObjectsDetectorManager.h"
#include "game/save/SaveSystem.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"

namespace peekaro::testing {

// Eight objects in the first area, so that the four finds of the lessons leave it the current
// one; each has a highlight ring; the click list is `clicks`.
inline nlohmann::json TutorialLevelJson(std::vector<std::string> clicks = {"a0", "a2"}) {
    using nlohmann::json;
    json level = SmallLevelJson(8);
    json rings = json::array();
    for (auto& o : level["objects"])
        for (auto& c : o["components"])
            if (c["type"] == "DetectableObject") {
                const std::string id = o["id"];
                c["circleImage"] = {{"ref", id + "-ring"}};
                rings.push_back({{"id", id + "-ring"},
                                 {"parent", id},
                                 {"active", false},
                                 {"transform", {{"scale", 1.5}}},
                                 {"components",
                                  {{{"type", "SpriteRenderer"},
                                    {"sprite", "shape:ring:14"},
                                    {"sortingLayerName", "Effects"}}}}});
            }
    for (auto& r : rings) level["objects"].push_back(r);
    json list = json::array();
    for (const auto& id : clicks) list.push_back({{"ref", id}});
    level["objects"].push_back(
        {{"id", "tutorial"},
         {"prefab", "PeekaroTutorialSet"},
         {"components",
          {{{"type", "PeekaroOneTimeTutorial"}, {"detectableObjectToClickList", list}}}}});
    return level;
}

// The four lessons in the order they run, with their stored flags.
enum class Lesson { Click, Magnifier, Compass, FindFromList };

inline void StoreLessonsDone(int count) {
    if (count > 0) SaveSystem::FirstTimeClickObjTutorialCompleted(true);
    if (count > 1) SaveSystem::FirstTimeMagnifierPowerTutorialCompleted(true);
    if (count > 2) SaveSystem::FirstTimeCompassPowerTutorialCompleted(true);
    if (count > 3) SaveSystem::FindItemsFromListTutorialCompleted(true);
}

class TutorialTest : public HudTest {
  protected:
    void StartTutorialLevel(nlohmann::json level = TutorialLevelJson()) {
        StartLevel(std::move(level));
        tutorial = PeekaroOneTimeTutorial::Instance.get();
        ASSERT_TRUE(tutorial) << "the level has no tutorial";
    }
    // The next visit to the level: a new engine over the same store.
    void Revisit(nlohmann::json level = TutorialLevelJson()) {
        engine = std::make_unique<Engine>();
        StartTutorialLevel(std::move(level));
    }

    // Frames until `done` holds, for at most `seconds` of game time.
    bool StepUntil(const std::function<bool()>& done, float seconds = 15) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }

    static bool Shown(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
    bool InputHeld() const {
        return !pan->enabled() && !pinch->enabled() && !clamp->enabled() &&
               !detector->useObjectDetection;
    }
    bool InputFree() const {
        return pan->enabled() && pinch->enabled() && clamp->enabled() &&
               detector->useObjectDetection;
    }
    float OverlayAlpha() const { return tutorial->highlightedSpriteRenderer->color.a; }
    bool OverlayShown() const { return Shown(tutorial->highlightedSpriteRenderer->sceneObject()); }
    bool Collected(const std::string& id) { return !Find(id)->activeSelf(); }
    void PressButton(const Ref<ui::Button>& button) {
        ASSERT_TRUE(button);
        Press(button->sceneObject());
    }

    // Waits for the hand at each object of the click list and taps the object.
    void PlayClickLesson(const std::vector<std::string>& clicks = {"a0", "a2"}) {
        for (const std::string& id : clicks) {
            ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial1HandObj); }))
                << "no hand for " << id;
            TapObject(id);
            ASSERT_TRUE(StepUntil([&] { return Collected(id); }, 2)) << id << " was not found";
            ASSERT_TRUE(StepUntil([&] { return !Shown(tutorial->tutorial1HandObj); }, 2));
        }
        // Over once the next lesson waits for its press (or the tutorial is gone).
        ASSERT_TRUE(StepUntil(
            [&] {
                return tutorial->awaitingPowerUpPress() || !tutorial->sceneObject()->activeSelf();
            },
            20));
    }
    // Presses the pulsing button once the lesson waits for it, then taps the object it shows:
    // `id` (once taps are judged again and the camera has stopped).
    void PlayPowerUpLesson(Lesson lesson, const std::string& id) {
        const Ref<SceneObject>& hand =
            lesson == Lesson::Magnifier ? tutorial->tutorial2HandObj : tutorial->tutorial3HandObj;
        ASSERT_TRUE(StepUntil([&] { return tutorial->awaitingPowerUpPress() && Shown(hand); }, 20));
        PressButton(lesson == Lesson::Magnifier ? ui->searchPowerBtn : ui->navigatePowerBtn);
        ASSERT_TRUE(StepUntil(
            [&] { return InputFree() && !manager->SendCameraTowardsItemRoutine.IsRunning(); }, 4));
        TapObject(id);
        ASSERT_TRUE(StepUntil([&] { return tutorial->isTutorialComplete; }, 2))
            << id << " did not end the lesson";
    }
    // Touches the screen once the arrow points at the list and the lesson takes touches.
    void PlayFindFromListLesson() {
        ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial4Arrow); }, 20));
        Wait(1.1f);
        // On the top bar, so that the touch finds nothing in the level.
        Tap(CentreOf(Ui("GameplayMenuPanel/TopBar")));
        ASSERT_TRUE(StepUntil([&] { return !tutorial->sceneObject()->activeSelf(); }, 3));
    }
    void TapObject(const std::string& id) { Tap(ScreenOf(id)); }

    PeekaroOneTimeTutorial* tutorial = nullptr;
};

}  // namespace peekaro::testing
