// The lessons of the shipped Normal1 in the gameplay scene as the game builds it, played through
// by the autoplay's player on every screen size the game supports: on every frame, each hand and
// the arrow point at what they name from beside it, and no instruction covers the item list or
// the button it is about.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/BuildList.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTree.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/save/SaveSystem.h"
#include "game/screens/gameplay/TutorialAutoplay.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"
#include "support/TestSupport.h"

namespace peekaro {
namespace {

// Owns the routine of the player.
class LessonPlayer : public Component {};

// One case of the parameterised test. The name becomes the suffix of the test's name, where gtest
// takes only letters, digits and underscores.
struct ScreenSize {
    const char* name;
    Vec2 pixels;
};

bool Shown(const Ref<SceneObject>& o) {
    // A null reference counts as not shown, and so does an object that is itself active under an
    // inactive parent.
    return o && o->activeInHierarchy();
}

Rect ScreenRect(const SceneObject* o) {
    // The cast is unchecked, so only interface objects, whose transform is a RectTransform, may be
    // passed. Objects of the level go through ObjectRect instead.
    return ui::RectTransformUtility::GetScreenRect(
        static_cast<const RectTransform*>(o->transform()));
}

// A button's rectangle at its rest size, whatever its pulse.
Rect RestRect(const ui::Button& b) {
    Rect r = ScreenRect(b.sceneObject());
    const float s = b.transform()->localScale().x;
    const Vec2 c = r.center();
    // Undoes the scale about the centre: a button now 110 wide at scale 1.1 and centred on x 200
    // gives a width of 100 starting at 150. The scale must not be zero, and x stands for both
    // axes.
    return {c.x - r.width / s / 2, c.y - r.height / s / 2, r.width / s, r.height / s};
}

// Overlap of more than a pixel.
bool Covers(const Rect& a, const Rect& b) {
    // Both axes must overlap. With a ending at x 100, a b starting at 99 does not count (99 + 1 is
    // not below 100), while one starting at 98 does.
    return a.x + 1 < b.xMax() && b.x + 1 < a.xMax() && a.y + 1 < b.yMax() && b.y + 1 < a.yMax();
}

std::string Describe(const Rect& r) {
    // The casts drop the fraction, so a rectangle at 99.9 prints as 99 and a near miss can look as
    // if it met the limit.
    return "(" + std::to_string(int(r.x)) + ", " + std::to_string(int(r.y)) + ", " +
           std::to_string(int(r.width)) + " x " + std::to_string(int(r.height)) + ")";
}

// Holds a whole engine over a temporary store for one screen size. The test body steps the frames
// and calls CheckFrame before each one; the checks only read the scene, and what they leave behind
// is the mask of pointers seen.
class LessonPlacementTest : public ::testing::TestWithParam<ScreenSize> {
  protected:
    LessonPlacementTest() {
        Prefs::Install(KeyValueStore::Open(dir.path() / "peekaro.db"));
        Clock::Use(clock);
        engine = std::make_unique<Engine>();
        // As the headless screen does: the camera and the interface see the same output.
        RenderSystem::Get().SetScreenSize(GetParam().pixels);
        Input::SetScreenSize(GetParam().pixels);
        engine->scenes().SetBuildList(
            MakeBuildList(std::filesystem::path(PEEKARO_SOURCE_DIR) / "content"));
    }
    ~LessonPlacementTest() override {
        // The engine goes first, while the clock and the store it was built over are still
        // installed. Left to member destruction, it would go after both were removed.
        engine.reset();
        Clock::Use(nullptr);
        Prefs::Uninstall();
    }

    // The lesson object's picture on screen, and with its ring.
    Rect ObjectRect(const DetectableObject& d, float grow) {
        Camera* cam = Camera::main();
        const Rect w = d.GetComponent<SpriteRenderer>()->bounds();
        const Vec2 c = w.center();
        // A square on the longer side, so that it holds the picture whichever way it is turned: a
        // 2 x 1 object with grow 1.5 gives half = 1.5, a square of side 3. The corners are then
        // projected to pixels by the main camera, so the result follows its position and zoom.
        const float half = std::max(w.width, w.height) * grow / 2;
        const Vec3 a = cam->WorldToScreenPoint({c.x - half, c.y - half, 0});
        const Vec3 b = cam->WorldToScreenPoint({c.x + half, c.y + half, 0});
        return {a.x, a.y, b.x - a.x, b.y - a.y};
    }

    // At rest: a shrinking instruction swells a little first (InBack).
    void CheckOnScreen(const SceneObject* o) {
        if (std::abs(o->transform()->localScale().x - 1) > 1e-3f) return;
        const Rect r = ScreenRect(o);
        const Vec2 s = GetParam().pixels;
        EXPECT_TRUE(r.x >= -1 && r.y >= -1 && r.xMax() <= s.x + 1 && r.yMax() <= s.y + 1)
            << o->name << " is off the screen at " << Describe(r);
    }

    // Every rule of what is shown now; counts the lesson elements seen.
    void CheckFrame(const PeekaroOneTimeTutorial& t, const PeekaroUIManager& ui) {
        const Rect list = ScreenRect(ui.scrollRect->sceneObject());
        if (Shown(t.tutorial1HandObj) && t.currentDetectableObject) {
            seen |= 1;
            const Rect object = ObjectRect(*t.currentDetectableObject, 1.0f);
            const Rect hand = ScreenRect(t.tutorial1HandObj.get());
            CheckOnScreen(t.tutorial1HandObj.get());
            EXPECT_FALSE(Covers(hand, object)) << "the hand covers the object";
            // Screen y grows upwards. Covers alone would also pass a hand above the object; this
            // settles the side.
            EXPECT_LE(hand.yMax(), object.center().y) << "the hand is not below the object";
            EXPECT_NEAR(hand.center().x, object.center().x, 2.0f);
            // The words keep clear of a square half as large again as the object, while the hand
            // may reach into that margin.
            const Rect ring = ObjectRect(*t.currentDetectableObject, 1.5f);
            for (const Ref<SceneObject>* words :
                 {&t.tutorial1Instruction1TxtObj, &t.tutorial1Instruction2TxtObj})
                if (Shown(*words)) {
                    CheckOnScreen(words->get());
                    EXPECT_FALSE(Covers(ScreenRect(words->get()), ring))
                        << (*words)->name << " covers the object";
                }
        }
        // Outside the block above because these words can also be up without the hand. The list
        // matters only while its panel is shown.
        if (Shown(t.tutorial1Instruction2TxtObj) && ui.gameplayMenuPanel->activeInHierarchy()) {
            EXPECT_FALSE(Covers(ScreenRect(t.tutorial1Instruction2TxtObj.get()), list));
        }
        // The magnifier and compass lessons obey the same rules, so one loop serves both. The
        // references point into t and ui, which outlive the loop.
        struct ButtonLesson {
            const Ref<SceneObject>& hand;
            const Ref<SceneObject>& first;
            const Ref<SceneObject>& second;
            const ui::Button& button;
            int bit;
        };
        for (const ButtonLesson& l :
             {ButtonLesson{t.tutorial2HandObj, t.tutorial2Instruction1TxtObj,
                           t.tutorial2Instruction2TxtObj, *ui.searchPowerBtn, 2},
              ButtonLesson{t.tutorial3HandObj, t.tutorial3Instruction1TxtObj,
                           t.tutorial3Instruction2TxtObj, *ui.navigatePowerBtn, 4}}) {
            // The hand is measured against the resting button, since the pulse would otherwise
            // swell the button's edge towards it. The words below are measured against the button
            // at its present size.
            const Rect button = RestRect(l.button);
            if (Shown(l.hand)) {
                seen |= l.bit;
                const Rect hand = ScreenRect(l.hand.get());
                CheckOnScreen(l.hand.get());
                // Beside means to the left: the hand's right edge may pass the button's left edge
                // by one pixel at most.
                EXPECT_LE(hand.xMax(), button.x + 1) << "the hand is not beside its button";
                EXPECT_TRUE(hand.center().y > button.y && hand.center().y < button.yMax())
                    << "hand " << Describe(hand) << ", button " << Describe(button);
            }
            for (const Ref<SceneObject>* words : {&l.first, &l.second})
                if (Shown(*words)) {
                    const Rect r = ScreenRect(words->get());
                    CheckOnScreen(words->get());
                    EXPECT_FALSE(Covers(r, ScreenRect(l.button.sceneObject())))
                        << (*words)->name << " covers its button";
                    EXPECT_FALSE(Covers(r, list)) << (*words)->name << " covers the item list";
                }
        }
        if (Shown(t.tutorial4Arrow)) {
            seen |= 8;
            const Rect arrow = ScreenRect(t.tutorial4Arrow.get());
            // The first entry stands for the list, so there must be at least one while the arrow
            // is shown.
            const Rect entry = ScreenRect(ui.scrollViewItemsList.front()->sceneObject());
            CheckOnScreen(t.tutorial4Arrow.get());
            // The arrow's lower edge meets the entry's upper edge to within two pixels, and the
            // next check keeps its middle within the entry's width.
            EXPECT_NEAR(arrow.y, entry.yMax(), 2.0f) << "the arrow does not end at the list";
            EXPECT_TRUE(arrow.center().x > entry.x && arrow.center().x < entry.xMax());
        }
        if (Shown(t.tutorial4Instruction1TxtObj)) {
            const Rect r = ScreenRect(t.tutorial4Instruction1TxtObj.get());
            CheckOnScreen(t.tutorial4Instruction1TxtObj.get());
            EXPECT_FALSE(Covers(r, list)) << "the words cover the item list";
            EXPECT_FALSE(Covers(r, ScreenRect(t.tutorial4Arrow.get())));
            for (const ui::Button* b : {ui.searchPowerBtn.get(), ui.navigatePowerBtn.get()})
                EXPECT_FALSE(Covers(r, ScreenRect(b->sceneObject())))
                    << "the words cover " << b->sceneObject()->name;
        }
    }

    testing::TempDir dir;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::unique_ptr<Engine> engine;
    // One bit for each lesson's pointer, gathered over all frames: 1 for the object hand, 2
    // magnifier hand, 4 compass hand, 8 arrow.
    int seen = 0;
};

TEST_P(LessonPlacementTest, HandsArrowAndWordsStayBesideWhatTheyAreAbout) {
    std::string error;
    Scene* gameplay = engine->scenes().LoadSceneNow("Peekaro", LoadSceneMode::Single, &error);
    ASSERT_TRUE(gameplay) << error;
    // The tutorial may not exist right after the load, so it gets up to 60 frames to appear.
    for (int i = 0; i < 60 && !PeekaroOneTimeTutorial::Instance; ++i) engine->RunFrames(1);
    ASSERT_TRUE(PeekaroOneTimeTutorial::Instance) << "Normal1 carries no tutorial";
    engine->RunFrames(90);

    std::string failure;
    auto* player = gameplay->CreateObject("Player")->AddComponent<LessonPlayer>();
    // The routine advances with the engine's frames, so it plays while the loop below checks. It
    // gets the same limit of 5400 frames as the loop, and its failure text is read after the loop.
    player->StartRoutine(PlayTutorialLessons(60 * 90, &failure));
    for (int frame = 0; frame < 60 * 90; ++frame) {
        PeekaroOneTimeTutorial* t = PeekaroOneTimeTutorial::Instance.get();
        PeekaroUIManager* ui = PeekaroUIManager::Instance.get();
        ASSERT_TRUE(t && ui);
        // The tutorial switches its own object off when the last lesson is over, which is the
        // normal way out. If the frames run out first, the check on activeSelf after the loop
        // fails.
        if (!t->sceneObject()->activeSelf()) break;
        CheckFrame(*t, *ui);
        // Stops at the first bad frame, or one misplaced hand would repeat its message for every
        // frame it stays up.
        if (HasFailure()) {
            ADD_FAILURE() << "at frame " << frame;
            return;
        }
        engine->RunFrames(1);
    }
    EXPECT_TRUE(failure.empty()) << failure;
    EXPECT_FALSE(PeekaroOneTimeTutorial::Instance->sceneObject()->activeSelf());
    // 1 + 2 + 4 + 8 = 15. The placement rules apply only to what is shown, so without this a
    // lesson whose pointer never appeared would pass unnoticed.
    EXPECT_EQ(seen, 15) << "not every lesson's pointer was seen";
    EXPECT_TRUE(SaveSystem::FindItemsFromListTutorialCompleted());
}

INSTANTIATE_TEST_SUITE_P(Sizes, LessonPlacementTest,
                         ::testing::Values(ScreenSize{"Portrait540x960", {540, 960}},
                                           ScreenSize{"Portrait1080x1920", {1080, 1920}},
                                           ScreenSize{"Portrait1440x2560", {1440, 2560}},
                                           ScreenSize{"Landscape960x540", {960, 540}},
                                           ScreenSize{"Landscape1280x800", {1280, 800}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace peekaro
