// The magnifier and compass lessons: the press handler the lesson puts on the button, what the
// power-up does on the lesson's terms, when the flags are stored, and the handlers and sounds the
// buttons have afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/log/Log.h"
#include "game/play/PowerUpsManager.h"
#include "game/sound/SoundManager.h"
#include "game/tutorial/TutorialFixture.h"

namespace peekaro::testing {
namespace {

// The gameplay sound bank, with what its sources started read from the headless device's play
// log: each source has a clip of its own name.
struct RecordedSoundBank {
    SoundManager* bank = nullptr;
    size_t logStart = 0;  // the play log's length when the bank was added

    size_t Count(const Ref<AudioSource>& source) const {
        const auto* device = dynamic_cast<const NullAudioDevice*>(&AudioSystem::Get().device());
        if (!device || !source || !source->clip) return 0;
        const auto& log = device->playLog();
        return static_cast<size_t>(std::count_if(
            log.begin() + static_cast<std::ptrdiff_t>(logStart), log.end(),
            [&](const NullAudioDevice::PlayRecord& r) { return r.clip == source->clip->name(); }));
    }
    SoundManager* operator->() const { return bank; }
};

class PowerUpLessonsTest : public TutorialTest {
  protected:
    // A sound bank in the gameplay scene, as the game has one.
    RecordedSoundBank AddSoundBank() {
        const auto* device = dynamic_cast<const NullAudioDevice*>(&AudioSystem::Get().device());
        EXPECT_NE(device, nullptr) << "the tests hear the sounds through the headless device";
        SceneObject* o = gameplay->CreateObject("Sound Manager");
        auto* sound = o->AddComponent<SoundManager>();
        const std::pair<Ref<AudioSource>*, const char*> sources[] = {
            {&sound->rewardPopUpSFX, "rewardPopUpSFX"},
            {&sound->powerUpClickSFX, "powerUpClickSFX"},
            {&sound->instructionsPopDown, "instructionsPopDown"},
            {&sound->objectClickSFX, "objectClickSFX"},
            {&sound->cameraZoomSFX, "cameraZoomSFX"}};
        for (const auto& [source, clip] : sources) {
            auto* s = gameplay->CreateObject("Source", o->transform())->AddComponent<AudioSource>();
            s->playOnAwake = false;
            s->clip = AudioClip::Create(clip, 1, 8000, std::vector<float>(800, 0.0f));
            *source = s;
        }
        return {sound, device ? device->playLog().size() : 0};
    }
    // A count never stored is the five free ones.
    int Count(PowerUpType type) { return SaveSystem::GetPowerUpCounter(type, 5); }
};

TEST_F(PowerUpLessonsTest, MagnifierLessonWithFiveLeavesFourTheButtonsDisabledAndRingsTheFirst) {
    StoreLessonsDone(1);
    StartTutorialLevel();
    ASSERT_EQ(Count(PowerUpType::Magnifier), 5);
    ASSERT_TRUE(StepUntil([&] { return tutorial->awaitingPowerUpPress(); }, 3));
    EXPECT_TRUE(Shown(tutorial->tutorial2HandObj));
    EXPECT_TRUE(InputHeld());
    EXPECT_TRUE(ui->searchPowerBtn->interactable);
    EXPECT_FALSE(ui->navigatePowerBtn->sceneObject()->activeSelf()) << "its own lesson shows it";
    // Pulsing about its unit scale.
    Step(15);
    EXPECT_GT(ui->searchPowerBtn->transform()->localScale().x, 1.01f);

    PressButton(ui->searchPowerBtn);
    EXPECT_FALSE(Shown(tutorial->tutorial2HandObj));
    EXPECT_TRUE(InputHeld()) << "the input comes back once the overlay has faded";
    ASSERT_TRUE(StepUntil([&] { return InputFree(); }, 2));
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Count(PowerUpType::Magnifier), 4);
    EXPECT_FALSE(ui->searchPowerBtn->interactable);
    EXPECT_FALSE(ui->navigatePowerBtn->interactable);
    // The first unfound object of the list is ringed and flown to (a0 is the first).
    EXPECT_TRUE(Find("a0-ring")->activeInHierarchy());
    Step(75);
    EXPECT_FLOAT_EQ(ui->searchPowerBtn->transform()->localScale().x, 1);
    EXPECT_FALSE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
    TapObject("a0");
    ASSERT_TRUE(Collected("a0"));
    EXPECT_TRUE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
    // Both stay disabled until the compass lesson.
    EXPECT_FALSE(ui->searchPowerBtn->interactable);
    EXPECT_FALSE(ui->navigatePowerBtn->interactable);
    ASSERT_TRUE(StepUntil([&] { return tutorial->awaitingPowerUpPress(); }, 10));
    EXPECT_TRUE(Shown(tutorial->tutorial3HandObj));
    EXPECT_TRUE(ui->navigatePowerBtn->interactable);
    EXPECT_FALSE(ui->searchPowerBtn->interactable);
}

TEST_F(PowerUpLessonsTest, CompassFlagIsStoredAtThePressAndTheNextVisitSkipsTheLesson) {
    StoreLessonsDone(2);
    log::Capture logs;
    StartTutorialLevel();
    ASSERT_TRUE(StepUntil([&] { return tutorial->awaitingPowerUpPress(); }, 3));
    EXPECT_TRUE(Shown(tutorial->tutorial3HandObj));
    EXPECT_FALSE(ui->searchPowerBtn->interactable);
    PressButton(ui->navigatePowerBtn);
    EXPECT_TRUE(SaveSystem::FirstTimeCompassPowerTutorialCompleted());
    EXPECT_TRUE(logs.Contains("Tutorial => NavigationButtonClicked"));
    EXPECT_EQ(Count(PowerUpType::Compass), 4);
    EXPECT_TRUE(manager->SpawnArrowHelpUserNavigateTheObjectRoutine.IsRunning());
    EXPECT_TRUE(ui->searchPowerBtn->interactable);
    EXPECT_FALSE(Shown(tutorial->tutorial3HandObj));
    EXPECT_FALSE(Shown(tutorial->tutorial3Instruction1TxtObj));
    ASSERT_TRUE(StepUntil([&] { return InputFree(); }, 2));

    // Left before the object is found: the next visit goes on to the last lesson.
    Revisit();
    bool listShown = false;
    for (int i = 0; i < 10 * 60 && !listShown; ++i) {
        ASSERT_FALSE(Shown(tutorial->tutorial3UIParentObj));
        listShown = Shown(tutorial->tutorial4UIParentObj);
        Step();
    }
    EXPECT_TRUE(listShown);
    EXPECT_EQ(logs.Count("CompassTutorial()"), 1u);
}

TEST_F(PowerUpLessonsTest, AfterTheLessonsTheMagnifierPlaysThePowerUpClickInThisVisitOnly) {
    StartTutorialLevel();
    RecordedSoundBank sound = AddSoundBank();
    ASSERT_EQ(SoundManager::Instance.get(), sound.bank);
    PlayClickLesson();
    EXPECT_GE(sound.Count(sound->instructionsPopDown), 1u);
    PlayPowerUpLesson(Lesson::Magnifier, "a1");
    // The lesson's press plays the reward sound.
    EXPECT_EQ(sound.Count(sound->rewardPopUpSFX), 1u);
    PlayPowerUpLesson(Lesson::Compass, "a3");
    EXPECT_EQ(sound.Count(sound->rewardPopUpSFX), 2u);
    PlayFindFromListLesson();
    ASSERT_TRUE(StepUntil([&] { return ui->searchPowerBtn->IsInteractable(); }, 2));

    const size_t rewards = sound.Count(sound->rewardPopUpSFX);
    PressButton(ui->searchPowerBtn);
    EXPECT_EQ(sound.Count(sound->powerUpClickSFX), 1u);
    EXPECT_EQ(sound.Count(sound->rewardPopUpSFX), rewards);
    EXPECT_EQ(Count(PowerUpType::Magnifier), 3) << "the press was not a magnifier use";

    // The next visit has the interface's own handler again.
    Revisit();
    sound = AddSoundBank();
    ASSERT_FALSE(tutorial->sceneObject()->activeSelf());
    PressButton(ui->searchPowerBtn);
    EXPECT_EQ(sound.Count(sound->rewardPopUpSFX), 1u);
    EXPECT_EQ(sound.Count(sound->powerUpClickSFX), 0u);
    EXPECT_EQ(Count(PowerUpType::Magnifier), 2);
}

TEST_F(PowerUpLessonsTest, EveryLessonRunsThroughWithoutASoundBank) {
    ASSERT_FALSE(SoundManager::Instance);
    StartTutorialLevel();
    PlayClickLesson();
    PlayPowerUpLesson(Lesson::Magnifier, "a1");
    PlayPowerUpLesson(Lesson::Compass, "a3");
    PlayFindFromListLesson();
    EXPECT_TRUE(SaveSystem::FirstTimeClickObjTutorialCompleted());
    EXPECT_TRUE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
    EXPECT_TRUE(SaveSystem::FirstTimeCompassPowerTutorialCompleted());
    EXPECT_TRUE(SaveSystem::FindItemsFromListTutorialCompleted());
    EXPECT_TRUE(InputFree());
    EXPECT_TRUE(ui->pauseBtnObj->activeSelf());
    EXPECT_EQ(ui->totalItemsCollected, 4);
}

TEST_F(PowerUpLessonsTest, MagnifierLessonWithNoMagnifierLeftStillShowsOneAndOffersTheVideo) {
    StoreLessonsDone(1);
    SaveSystem::SetPowerUpCounter(PowerUpType::Magnifier, 0);
    StartTutorialLevel();
    ASSERT_TRUE(StepUntil([&] { return tutorial->awaitingPowerUpPress(); }, 3));
    PressButton(ui->searchPowerBtn);
    ASSERT_TRUE(StepUntil([&] { return InputFree(); }, 2));
    EXPECT_TRUE(Find("a0-ring")->activeInHierarchy());
    EXPECT_EQ(Count(PowerUpType::Magnifier), 0);
    EXPECT_TRUE(ui->magnifierRewardedAdPanel->activeSelf());
    // The player closes the offer and finds the object: the lesson goes on.
    Press(Ui("MagnifierRewardedAdPanel/Card/CloseButton"));
    EXPECT_FALSE(ui->magnifierRewardedAdPanel->activeSelf());
    Step(75);
    TapObject("a0");
    EXPECT_TRUE(SaveSystem::FirstTimeMagnifierPowerTutorialCompleted());
    ASSERT_TRUE(StepUntil([&] { return Shown(tutorial->tutorial3HandObj); }, 12));
}

}  // namespace
}  // namespace peekaro::testing
