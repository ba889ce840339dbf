#include "game/menu/LevelSelectionButton.h"

#include "engine/serialize/ComponentRegistry.h"

namespace peekaro {

namespace {

void Show(const Ref<SceneObject>& object, bool visible) {
    if (SceneObject* o = object.get()) o->SetActive(visible);
}

}  // namespace

const char* ProgressCaptionFor(int itemsCollected) {
    return itemsCollected != 0 ? "Keep Playing" : "Let's Start";
}

void LevelSelectionButton::ShowFaces(bool play, bool lock, bool completed) {
    Show(unLockObj, play);
    Show(lockObj, lock);
    Show(completedObj, completed);
}

void LevelSelectionButton::StartHighlights() {
    // The list closes its panel right after laying it out, and hiding an animation ends its
    // tween; playing on every enable keeps the highlight going each time the panel is shown.
    for (TweenAnimation* a :
         {backgroundHighlightAnimation.get(), playButtonHighlightAnimation.get()}) {
        if (!a) continue;
        a->autoPlay = true;
        a->Play();
    }
}

void LevelSelectionButton::SetProgress(int itemsCollected) {
    ui::Image* fill = progressFillImage.get();
    if (!fill) return;
    // A level without objects has nothing to show rather than a division by zero.
    fill->SetFillAmount(totalItemsCollectToComplete > 0
                            ? static_cast<float>(itemsCollected) /
                                  static_cast<float>(totalItemsCollectToComplete)
                            : 0.0f);
}

void LevelSelectionButton::SetCaption(const std::string& caption) {
    if (ui::Text* text = levelStatusTxt.get()) text->SetText(caption);
}

namespace {

// Fields of a base class, as members of the registered type C.
template <class C, class F, class B>
F C::*As(F B::*member) {
    return static_cast<F C::*>(member);
}

template <class C, class T>
void RegisterButtonFields(T& t) {
    t.Field("interactable", As<C>(&LevelSelectionButton::interactable))
        .Field("targetGraphic", As<C>(&LevelSelectionButton::targetGraphic))
        .Field("pressedScale", As<C>(&LevelSelectionButton::pressedScale))
        .Field("onClick", As<C>(&LevelSelectionButton::onClick))
        .Field("unLockObj", As<C>(&LevelSelectionButton::unLockObj))
        .Field("lockObj", As<C>(&LevelSelectionButton::lockObj))
        .Field("completedObj", As<C>(&LevelSelectionButton::completedObj))
        .Field("backgroundHighlightAnimation",
               As<C>(&LevelSelectionButton::backgroundHighlightAnimation))
        .Field("playButtonHighlightAnimation",
               As<C>(&LevelSelectionButton::playButtonHighlightAnimation))
        .Field("progressFillImage", As<C>(&LevelSelectionButton::progressFillImage))
        .Field("totalItemsCollectToComplete",
               As<C>(&LevelSelectionButton::totalItemsCollectToComplete))
        .Field("levelStatusTxt", As<C>(&LevelSelectionButton::levelStatusTxt))
        .Field("levelName", As<C>(&LevelSelectionButton::levelName));
}

}  // namespace

PEEKARO_COMPONENT_TYPE(LevelSelectionButton,
                       [](auto& t) { RegisterButtonFields<LevelSelectionButton>(t); });
PEEKARO_COMPONENT_TYPE(PremiumLevelSelectionButtons,
                       [](auto& t) { RegisterButtonFields<PremiumLevelSelectionButtons>(t); });

}  // namespace peekaro
