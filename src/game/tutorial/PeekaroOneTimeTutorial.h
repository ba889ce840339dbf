#pragma once
// The first-play tutorial of the level scene that carries it: four lessons, each shown once and
// remembered in the stored state, run in this order when the component is first enabled:
//   1. tap an object: the level is dimmed but for a hole around the object, the camera flies to
//      it, and a hand and an instruction ask for the tap (once per object of the click list);
//   2. the magnifier and 3. the compass: the button pulses and the lesson takes over its press
//      handler until the power-up has done its work (PowerUpLessons.cpp);
//   4. find from the list: the level is dimmed and an arrow points at the item list until the
//      player touches the screen.
// A visit with every lesson done only hides and shows the pause and store buttons and hides the
// tutorial. The lesson elements are scene data placed under the tutorial's own object.
//
// Between the moments when the player must act, the lessons hold the player's input: camera
// pan, pinch zoom and clamp switched off, and taps on the level not judged.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"

namespace peekaro {

class DetectableObject;
class SpriteRenderer;
class PeekaroUIManager;

namespace ui {
class Button;
}

class PeekaroOneTimeTutorial : public Component {
  public:
    const char* TypeName() const override { return "PeekaroOneTimeTutorial"; }

    static Ref<PeekaroOneTimeTutorial> Instance;

    static constexpr float kOverlayAlpha = 0.8f;
    static constexpr float kFadeSeconds = 1.0f;

    std::vector<Ref<DetectableObject>> detectableObjectToClickList;
    // The dimming overlay: drawn only outside sprite masks, so a mask on an object cuts a hole.
    Ref<SpriteRenderer> highlightedSpriteRenderer;
    Sprite circleSprite;
    Ref<SceneObject> tutorial1UIParentObj, tutorial1HandObj, tutorial1Instruction1TxtObj,
        tutorial1Instruction2TxtObj;
    Ref<SceneObject> tutorial2UIParentObj, tutorial2HandObj, tutorial2Instruction1TxtObj,
        tutorial2Instruction2TxtObj;
    Ref<SceneObject> tutorial3UIParentObj, tutorial3HandObj, tutorial3Instruction1TxtObj,
        tutorial3Instruction2TxtObj;
    Ref<SceneObject> tutorial4UIParentObj, tutorial4Arrow, tutorial4Instruction1TxtObj;
    bool touchCheckStopper = true;
    Ref<DetectableObject> currentDetectableObject;
    bool isTutorialComplete = false;

    // The sequencer, started when the component is first enabled.
    Routine TutorialSequence();
    Routine ClickObjectTutorial();
    Routine StartClickOnObjectTutorial();
    Routine TutorialAnimation();
    void OnTaskComplete();
    Routine FindAllTheItemsToCompleteTutorial();
    void HoldUserInput();
    void ReleaseUserInput();

    // PowerUpLessons.cpp
    Routine MagnifierTutorial();
    void MagnifierBtnClicked();
    Routine CompassTutorial();
    void NavigationButtonClicked();

    // Whether the lesson now running waits for a press of its pulsing button; presses before
    // the button is shown, and a second press, are not the lesson's.
    bool awaitingPowerUpPress() const { return awaitingPress_; }
    // Whether a panel of the gameplay interface is open (a coin's offer, the new area, ...): a
    // lesson waits for it to be closed before it dims the level.
    static bool InterfacePanelOpen();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowOverlay();
    // Moves the overlay under `parent`, centred on it.
    void HangOverlayOn(Transform* parent);
    // The overlay's alpha from its value now (or `from` when given) to `alpha`.
    Tween FadeOverlay(float alpha, float from = -1.0f);
    void StopListeningToCurrentObject();
    // Removes the press handlers the game added to `button` (the scene's stay) and adds `fn`.
    static void ReplacePressHandler(ui::Button* button, std::function<void()> fn);
    static void Pulse(ui::Button* button);
    static void StopPulse(ui::Button* button);

    bool awaitingPress_ = false;
    // The click step's object has been found (its step then neither dims nor points any more);
    // isTutorialComplete follows once the find's fade-out is over.
    bool clickObjectFound_ = false;
    Ref<DetectableObject> listenedObject_;
    ListenerId taskListener_ = 0;
};

}  // namespace peekaro
