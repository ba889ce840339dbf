// The level lists: button states from the stored progress, what a press writes and that it
// loads the gameplay scene once; the premium list.

#include "engine/tween/TweenAnimation.h"
#include "game/menu/LevelSelection.h"
#include "game/menu/LevelSelectionButton.h"
#include "game/menu/MenuFixture.h"
#include "game/menu/PremiumLevelSelection.h"
#include "game/save/SaveSystem.h"

namespace peekaro::testing {
namespace {

constexpr int kLevels = 5;
// From the bottom of one button to the bottom of the next: buttons are 200 high, which leaves a
// gap of 50.
constexpr float kRowHeight = 250;

// Builds a level list by hand, as a scene would hold it, and compares its buttons with expected
// states. Tests store progress before the list is laid out, since the layout reads it then.
class LevelListTest : public MenuTest {
  protected:
    // A list of kLevels buttons in a column from the bottom-left of the screen, each with its
    // faces, bar, caption and highlights, and the scene's bindings on its press.
    template <class List>
    List* MakeList(const char* name) {
        panel = Element(std::string(name) + " panel", canvas, {0, 0}, {1080, 1920})->sceneObject();
        SceneObject* content =
            Element("Content", panel->transform(), {0, 0}, {1080, 1920})->sceneObject();
        auto* list = menu->CreateObject(name)->template AddComponent<List>();
        list->panelObj = panel;
        list->levelContentTrans = content->transform();
        // Indices into buttons are level numbers, so buttons of an earlier list must not remain in
        // front.
        buttons.clear();
        for (int i = 0; i < kLevels; ++i) {
            RectTransform* rt =
                Element("Level " + std::to_string(i), content->transform(),
                        {100, 100 + kRowHeight * static_cast<float>(i)}, {600, 200});
            auto* background = rt->sceneObject()->AddComponent<ui::Image>();
            // The branches have different pointer types, and the premium button converts to its
            // base. From here on both lists are handled through LevelSelectionButton.
            auto* button = std::is_same_v<List, PremiumLevelSelection>
                               ? rt->sceneObject()->AddComponent<PremiumLevelSelectionButtons>()
                               : rt->sceneObject()->AddComponent<LevelSelectionButton>();
            button->targetGraphic = background;
            button->unLockObj = Element("Play", rt, {0, 0}, {50, 50})->sceneObject();
            button->lockObj = Element("Lock", rt, {0, 0}, {50, 50})->sceneObject();
            button->completedObj = Element("Done", rt, {0, 0}, {50, 50})->sceneObject();
            auto* bar =
                Element("Bar", rt, {0, 0}, {400, 20})->sceneObject()->AddComponent<ui::Image>();
            bar->type = ui::ImageType::Filled;
            // A marker that no expected fill equals, so a bar the list left alone can be
            // recognized. Check expects it wherever the fill is given as negative.
            bar->fillAmount = 0.77f;
            button->progressFillImage = bar;
            button->levelStatusTxt = Label("Status", rt);
            // A press stores this text under LevelName, where the tests read it back.
            button->levelName = "Place " + std::to_string(i);
            for (int h = 0; h < 2; ++h) {
                auto* anim = rt->sceneObject()->AddComponent<TweenAnimation>();
                anim->animationType = TweenAnimationType::Scale;
                anim->endValue = {1.05f, 1.05f, 1};
                anim->loops = -1;
                anim->loopType = LoopType::Yoyo;
                // The highlights must start out still, so that one found playing was started by
                // the list.
                anim->autoPlay = false;
                anim->Stop();  // it played once as it was added to the running scene
                (h == 0 ? button->backgroundHighlightAnimation
                        : button->playButtonHighlightAnimation) = anim;
            }
            Ref<LevelSelectionButton> self(button);
            // The name is saved before the press itself is handled. LevelNameSave therefore has to
            // ignore a press during loading on its own; it cannot rely on LevelButtonPressed to
            // turn it down.
            button->onClick.AddPersistentListener([list, self, i] {
                list->LevelNameSave(self.get());
                list->LevelButtonPressed(i);
            });
            buttons.push_back(button);
        }
        return list;
    }
    // A button starts at (100, 100 + 250 * level) and measures 600 by 200, so its centre is 300
    // right and 100 up from there: level 1 gives (400, 450).
    Vec2 Centre(int level) { return {400, 200 + kRowHeight * static_cast<float>(level)}; }

    // The visible state of one button. play, lock and done are the three faces, of which the tests
    // expect a single one to show.
    struct Expect {
        bool pressable, play, lock, done;
        const char* caption;
        float fill;  // negative: untouched
        bool highlighted;
    };
    void Check(int level, const Expect& e) {
        // Adds the level to failure messages, which would otherwise point at the same lines for
        // each button.
        SCOPED_TRACE("level " + std::to_string(level));
        LevelSelectionButton* b = buttons[level];
        EXPECT_EQ(b->interactable, e.pressable);
        EXPECT_EQ(b->unLockObj->activeSelf(), e.play);
        EXPECT_EQ(b->lockObj->activeSelf(), e.lock);
        EXPECT_EQ(b->completedObj->activeSelf(), e.done);
        EXPECT_EQ(b->levelStatusTxt->text, e.caption);
        EXPECT_FLOAT_EQ(b->progressFillImage->fillAmount, e.fill < 0 ? 0.77f : e.fill);
        // The two highlights go together: both play on a level that can be played and both rest on
        // the others.
        EXPECT_EQ(b->backgroundHighlightAnimation->IsPlaying(), e.highlighted);
        EXPECT_EQ(b->playButtonHighlightAnimation->IsPlaying(), e.highlighted);
    }

    SceneObject* panel = nullptr;
    std::vector<LevelSelectionButton*> buttons;
};

TEST_F(LevelListTest, FirstStartOpensOnlyTheFirstLevel) {
    auto* list = MakeList<LevelSelection>("Level list");
    Step();
    // Initialize returns a routine, not a finished result, so a component in the scene has to run
    // it.
    menu->CreateObject("Runner")->AddComponent<Starter>()->StartRoutine(list->Initialize());
    EXPECT_FALSE(panel->activeSelf()) << "Initialize leaves the panel closed";
    list->Open();
    Step();
    // With nothing stored, level 0 counts as unlocked and current. Its bar is set to 0, while the
    // bars of locked levels keep their marker.
    Check(0, {true, true, false, false, "Let's Start", 0, true});
    for (int i = 1; i < kLevels; ++i) Check(i, {false, false, true, false, "Locked", -1, false});
    EXPECT_FALSE(Prefs::HasKey("NormalCurrentLevelIndex")) << "laying out stores nothing";
}

// Three levels unlocked and level 2 current: 0 and 1 lie before the current one and read as
// completed, 2 is playable, 3 and 4 are locked. The counts for level 3 and for the other mode are
// decoys that must not show.
TEST_F(LevelListTest, StoredProgressGivesCompletedCurrentAndLockedLevels) {
    SaveSystem::SetTotalLevelsUnlocked(ModeType::Normal, 3);
    SaveSystem::SetCurrentLevelIndex(ModeType::Normal, 2);
    SaveSystem::SetCollectedItemsInTheLevel(0, 1, 100);
    SaveSystem::SetCollectedItemsInTheLevel(0, 2, 37);
    SaveSystem::SetCollectedItemsInTheLevel(0, 3, 12);  // locked: not shown
    SaveSystem::SetCollectedItemsInTheLevel(1, 0, 50);  // another mode
    auto* list = MakeList<LevelSelection>("Level list");
    list->LayOutButtons();
    // Completed levels read as such whatever count is stored (completion resets it to 0).
    Check(0, {false, false, false, true, "Completed", 1.0f, false});
    Check(1, {false, false, false, true, "Completed", 1.0f, false});
    // 37 items fill 0.37 of the bar, so a button whose total is not set works with 100.
    Check(2, {true, true, false, false, "Keep Playing", 0.37f, true});
    Check(3, {false, false, true, false, "Locked", -1, false});
    Check(4, {false, false, true, false, "Locked", -1, false});
}

// Nothing is stored for Normal here. A list that read the wrong mode would show level 0 as
// playable and level 1 as locked.
TEST_F(LevelListTest, ListServesTheModeItIsSetTo) {
    SaveSystem::SetTotalLevelsUnlocked(ModeType::FindCats, 2);
    SaveSystem::SetCurrentLevelIndex(ModeType::FindCats, 1);
    SaveSystem::SetCollectedItemsInTheLevel(1, 1, 5);
    buttons.clear();
    auto* list = MakeList<LevelSelection>("Cats list");
    // Has to be set before LayOutButtons, which picks the stored progress by mode.
    list->modeType = ModeType::FindCats;
    // The bar is the count over this button's own total: 5 / 20 = 0.25.
    buttons[1]->totalItemsCollectToComplete = 20;
    list->LayOutButtons();
    Check(0, {false, false, false, true, "Completed", 1.0f, false});
    Check(1, {true, true, false, false, "Keep Playing", 0.25f, true});
    Check(2, {false, false, true, false, "Locked", -1, false});
}

TEST_F(LevelListTest, PressingThePlayableLevelStoresTheChoiceAndLoadsGameplayOnce) {
    SaveSystem::SetTotalLevelsUnlocked(ModeType::Normal, 2);
    SaveSystem::SetCurrentLevelIndex(ModeType::Normal, 1);
    // A mode other than the one the list will store, so the check after the ignored taps shows
    // that they did not write it.
    SaveSystem::SetCurrentModeTypeIndex(3);
    auto* list = MakeList<LevelSelection>("Level list");
    list->LayOutButtons();
    Step();

    Tap(Centre(0));  // completed: not pressable
    Tap(Centre(3));  // locked
    EXPECT_EQ(list->currentLevelIndex, -1);
    EXPECT_FALSE(Prefs::HasKey("LevelName"));
    EXPECT_EQ(SaveSystem::GetCurrentModeTypeIndex(-1), 3);

    // Down and up arrive in separate frames, and the results are read after the release.
    Input::PushPointer({PointerEvent::Kind::Down, 0, Centre(1)});
    Step();
    Input::PushPointer({PointerEvent::Kind::Up, 0, Centre(1)});
    Step();
    EXPECT_EQ(list->currentLevelIndex, 1);
    EXPECT_EQ(Prefs::GetInt("ModeType", -1), 0);
    EXPECT_EQ(Prefs::GetInt("NormalCurrentLevelIndex", -1), 1);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Place 1");
    EXPECT_TRUE(loadingPanel->activeSelf());
    EXPECT_TRUE(AudioListener::pause);
    // Calls the button directly, past the pointer input, so the list itself has to refuse the
    // second load.
    buttons[1]->Press();  // a second press while the scene loads
    // Loading takes an unstated number of frames, so the wait is capped at 10 steps and the
    // assertion below reports a timeout.
    for (int i = 0; i < 10 && !GameplayLoaded(); ++i) Step();
    ASSERT_TRUE(GameplayLoaded());
    // Extra frames give a wrongly started second load time to show up in the count.
    Step(5);
    EXPECT_EQ(gameplayLoads, 1);
}

// Premium levels have no order of unlocking: each has its own completed flag, and those without it
// are playable and highlighted at once. Level 3 holds a 2 and so still counts as open.
TEST_F(LevelListTest, PremiumListOpensEveryLevelNotCompleted) {
    SaveSystem::SetPremiumLevelCompleted(ModeType::Premium, 1, 1);
    SaveSystem::SetPremiumLevelCompleted(ModeType::Premium, 3, 2);  // only exactly 1 counts
    SaveSystem::SetCollectedItemsInTheLevel(7, 2, 40);
    auto* list = MakeList<PremiumLevelSelection>("Premium list");
    EXPECT_EQ(list->modeType, ModeType::Premium);
    Step();  // lays out when it starts
    Check(0, {true, true, false, false, "Let's Start", 0, true});
    Check(1, {false, false, false, true, "Completed", 1.0f, false});
    // 40 items against the default total of 100.
    Check(2, {true, true, false, false, "Keep Playing", 0.4f, true});
    Check(3, {true, true, false, false, "Let's Start", 0, true});
    Check(4, {true, true, false, false, "Let's Start", 0, true});
    EXPECT_TRUE(panel->activeSelf()) << "the premium list does not close itself";
}

TEST_F(LevelListTest, PressingAPremiumLevelStoresThePremiumModeAndLoadsOnce) {
    SaveSystem::SetPremiumLevelCompleted(ModeType::Premium, 0, 1);
    auto* list = MakeList<PremiumLevelSelection>("Premium list");
    Step();
    Tap(Centre(0));  // completed
    // A completed level ignores the tap, so not even the mode is stored.
    EXPECT_FALSE(Prefs::HasKey("ModeType"));
    Tap(Centre(3));
    EXPECT_EQ(Prefs::GetInt("ModeType", -1), 7);
    EXPECT_EQ(Prefs::GetInt("PremiumCurrentLevelIndex", -1), 3);
    EXPECT_EQ(Prefs::GetString("LevelName"), "Place 3");
    // Level 4 is open, so it is the load in progress, not the button's state, that turns this
    // press down.
    buttons[4]->Press();  // another level while the first loads
    EXPECT_EQ(Prefs::GetInt("PremiumCurrentLevelIndex", -1), 3);
    EXPECT_TRUE(list->isLoading());
    for (int i = 0; i < 10 && !GameplayLoaded(); ++i) Step();
    ASSERT_TRUE(GameplayLoaded());
    Step(5);
    EXPECT_EQ(gameplayLoads, 1);
}

// The ignored press must not rename the level: gameplay shows the stored name on its bar and in
// its completion title.
TEST_F(LevelListTest, APremiumPressWhileALevelLoadsKeepsTheLoadingLevelsName) {
    MakeList<PremiumLevelSelection>("Premium list");
    Step();
    Tap(Centre(2));
    ASSERT_EQ(Prefs::GetString("LevelName"), "Place 2");
    // Tries a later and an earlier level than the loading one. Nothing is completed here, so both
    // would be playable at any other time.
    for (int other : {4, 0}) {
        buttons[other]->Press();
        EXPECT_EQ(Prefs::GetString("LevelName"), "Place 2") << other;
        EXPECT_EQ(Prefs::GetInt("PremiumCurrentLevelIndex", -1), 2) << other;
    }
}

}  // namespace
}  // namespace peekaro::testing
