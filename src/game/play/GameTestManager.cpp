/*
 * Walks the level's object list and awaits the interface's find routine for each object that is
 * still active. The autoCollect flag links the buttons to the running loop: AutoCollect sets it,
 * AutoCompleteStopPressed clears it, and the loop reads it after each object.
 */
#include "game/play/GameTestManager.h"

#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "game/hud/PeekaroUIManager.h"
#include "game/play/DetectableObject.h"
#include "game/play/PeekaroLevel.h"

namespace peekaro {

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void GameTestManager::AutoCompletePressed() {
    StartRoutine(AutoCollect());
}

// Only the flag ends the loop, since no routine handle is kept. The buttons switch at once, while
// a find already under way runs to its end.
void GameTestManager::AutoCompleteStopPressed() {
    autoCollect = false;
    SetShown(autoCollectButton, true);
    SetShown(stopCollectBtn, false);
}

Routine GameTestManager::AutoCollect() {
    log::Info("AutoCollect()");
    autoCollect = true;
    if (!PeekaroLevel::Instance) {
        co_await NextFrame();
        co_return;
    }
    log::Info("PeekaroLevel.Instance");
    SetShown(autoCollectButton, false);
    SetShown(stopCollectBtn, true);
    // The level and the list size are read again on each pass, because the scene may unload or the
    // list change during the waits.
    for (size_t i = 0;
         PeekaroLevel::Instance && i < PeekaroLevel::Instance->currentDetectableObjectList.size();
         ++i) {
        Ref<DetectableObject> o = PeekaroLevel::Instance->currentDetectableObjectList[i];
        log::Info("_detectableObject = {}", o ? o->sceneObject()->name : std::string());
        if (o && o->sceneObject()->activeInHierarchy()) {
            log::Info("{} Detected", o->sceneObject()->name);
            if (PeekaroUIManager::Instance)
                co_await PeekaroUIManager::Instance->ObjectDetected(o.get());
            co_await Seconds(delayBetweenCollection);
        }
        // A stop takes effect here, after the current find and its delay. The buttons were already
        // switched back by AutoCompleteStopPressed.
        if (!autoCollect) co_return;
        // Inactive objects also cost a wait, so a list of 30 found objects is spread over frames
        // instead of being run through in one.
        co_await EndOfFrame();
    }
    SetShown(stopCollectBtn, false);
    SetShown(autoCollectButton, true);
    co_await NextFrame();
}

PEEKARO_COMPONENT_TYPE(GameTestManager, [](auto& t) {
    t.Field("autoCollectButton", &GameTestManager::autoCollectButton)
        .Field("stopCollectBtn", &GameTestManager::stopCollectBtn)
        .Field("delayBetweenCollection", &GameTestManager::delayBetweenCollection)
        .Field("autoCollect", &GameTestManager::autoCollect)
        .Operation("AutoCompletePressed", &GameTestManager::AutoCompletePressed)
        .Operation("AutoCompleteStopPressed", &GameTestManager::AutoCompleteStopPressed);
});

}  // namespace peekaro
