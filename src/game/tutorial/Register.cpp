// Scene files name the tutorial's components and enumerations; every registration of this
// library is here.

#include "game/tutorial/Register.h"

#include "engine/core/Register.h"
#include "engine/gestures/Register.h"
#include "engine/input/Register.h"
#include "engine/log/Register.h"
#include "engine/render/Register.h"
#include "engine/render/SpriteCodec.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/EnumRegistry.h"
#include "engine/serialize/Register.h"
#include "engine/tween/Register.h"
#include "engine/ui/Register.h"
#include "game/play/DetectableObject.h"
#include "game/play/Register.h"
#include "game/save/Register.h"
#include "game/sound/Register.h"
#include "game/tutorial/PeekaroOneTimeTutorial.h"
#include "game/tutorial/TutorialPointer.h"

namespace peekaro {

namespace {

// The quoted names are what scene files use, so renaming one here breaks the scenes that carry it,
// while the C++ enumerator can be renamed freely. A new enumerator needs an entry here before a
// scene can choose it.
void RegisterTutorialEnums() {
    using serialize::RegisterEnum;
    RegisterEnum<TutorialPointerTarget>(
        "TutorialPointerTarget", {{"LessonObject", TutorialPointerTarget::LessonObject},
                                  {"MagnifierButton", TutorialPointerTarget::MagnifierButton},
                                  {"CompassButton", TutorialPointerTarget::CompassButton},
                                  {"ItemList", TutorialPointerTarget::ItemList},
                                  {"ItemListEntry", TutorialPointerTarget::ItemListEntry}});
    RegisterEnum<TutorialPointerSide>("TutorialPointerSide",
                                      {{"Left", TutorialPointerSide::Left},
                                       {"Above", TutorialPointerSide::Above},
                                       {"Below", TutorialPointerSide::Below}});
}

}  // namespace

// Ties the names used in scene data to the members through member pointers; the names follow the
// same rule as the enumerators above. Run-time state such as currentDetectableObject and
// isTutorialComplete is not listed. The operations are plain methods without arguments or result;
// the lesson coroutines are not among them.
PEEKARO_COMPONENT_TYPE(PeekaroOneTimeTutorial, [](auto& t) {
    using T = PeekaroOneTimeTutorial;
    t.Field("detectableObjectToClickList", &T::detectableObjectToClickList)
        .Field("highlightedSpriteRenderer", &T::highlightedSpriteRenderer)
        .Field("circleSprite", &T::circleSprite)
        .Field("tutorial1UIParentObj", &T::tutorial1UIParentObj)
        .Field("tutorial1HandObj", &T::tutorial1HandObj)
        .Field("tutorial1Instruction1TxtObj", &T::tutorial1Instruction1TxtObj)
        .Field("tutorial1Instruction2TxtObj", &T::tutorial1Instruction2TxtObj)
        .Field("tutorial2UIParentObj", &T::tutorial2UIParentObj)
        .Field("tutorial2HandObj", &T::tutorial2HandObj)
        .Field("tutorial2Instruction1TxtObj", &T::tutorial2Instruction1TxtObj)
        .Field("tutorial2Instruction2TxtObj", &T::tutorial2Instruction2TxtObj)
        .Field("tutorial3UIParentObj", &T::tutorial3UIParentObj)
        .Field("tutorial3HandObj", &T::tutorial3HandObj)
        .Field("tutorial3Instruction1TxtObj", &T::tutorial3Instruction1TxtObj)
        .Field("tutorial3Instruction2TxtObj", &T::tutorial3Instruction2TxtObj)
        .Field("tutorial4UIParentObj", &T::tutorial4UIParentObj)
        .Field("tutorial4Arrow", &T::tutorial4Arrow)
        .Field("tutorial4Instruction1TxtObj", &T::tutorial4Instruction1TxtObj)
        .Field("touchCheckStopper", &T::touchCheckStopper)
        .Operation("HoldUserInput", &T::HoldUserInput)
        .Operation("ReleaseUserInput", &T::ReleaseUserInput)
        .Operation("OnTaskComplete", &T::OnTaskComplete)
        .Operation("MagnifierBtnClicked", &T::MagnifierBtnClicked)
        .Operation("NavigationButtonClicked", &T::NavigationButtonClicked);
});

// All five settings of the pointer can be set from a scene; the top-bar reserve and the edge
// margin are constants and cannot. The tutorial field may stay empty, as TargetScreenRect then
// uses PeekaroOneTimeTutorial::Instance.
PEEKARO_COMPONENT_TYPE(TutorialPointer, [](auto& t) {
    t.Field("target", &TutorialPointer::target)
        .Field("side", &TutorialPointer::side)
        .Field("gap", &TutorialPointer::gap)
        .Field("stayBetweenBars", &TutorialPointer::stayBetweenBars)
        .Field("tutorial", &TutorialPointer::tutorial);
});

// Goes from the bottom up: engine libraries, then the game libraries, then this library's own
// types. A component added to this file needs its call here as well, or scenes cannot name it.
void RegisterGameTutorial() {
    static bool registered = false;
    if (registered) return;
    // Set before the calls below, so that a call that came back here during registration would
    // return instead of starting over.
    registered = true;
    RegisterEngineCore();
    RegisterEngineGestures();
    RegisterEngineInput();
    RegisterEngineLog();
    RegisterEngineRender();
    RegisterEngineSerialize();
    RegisterEngineTween();
    RegisterEngineUi();
    RegisterGamePlay();
    RegisterGameSave();
    RegisterGameSound();
    // The enumerations go before the components because TutorialPointer has fields of both types.
    RegisterTutorialEnums();
    RegisterPeekaroOneTimeTutorialComponent();
    RegisterTutorialPointerComponent();
}

}  // namespace peekaro
