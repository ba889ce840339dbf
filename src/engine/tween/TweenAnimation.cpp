/*
 * Turns a component's fields into a tween and makes repeated runs start from the same place.
 * CreateTween picks the factory for animationType; when that tween first starts, its OnStart
 * callback stores the target's current value as the rest value, and later tweens get it as their
 * fixed start. The playback methods act on the tween_ handle and create a new tween only when the
 * old one is gone. haveRest_ is not cleared here, so the stored value belongs to the animationType
 * in use at that first start. The end registers fields, operations and enumerations by name.
 */
#include "engine/tween/TweenAnimation.h"

#include "engine/core/RectTransform.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/EnumRegistry.h"

namespace peekaro {

namespace {

// Component order decides. tween::Fade searches an object the same way, so the rest alpha is read
// from the component that the tween fades.
template <class T>
T* FirstOnObject(SceneObject* object) {
    if (!object) return nullptr;
    for (const auto& component : object->components())
        if (auto* t = dynamic_cast<T*>(component.get())) return t;
    return nullptr;
}

RectTransform* AsRect(Transform* t) {
    return t && t->IsRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
}

}  // namespace

// Settings are read from the fields here only, so a changed field counts from the next new tween;
// restarting a live one keeps the old settings.
Tween TweenAnimation::CreateTween() {
    Transform* t = transform();
    Tween tw;
    switch (animationType) {
        case TweenAnimationType::Move:
            tw = tween::Move(t, endValue, duration);
            // With isRelative and an end of 3, a first run takes x from 0 to 3; without the fixed
            // start a second tween would read 3 and go on to 6.
            if (haveRest_) tw.SetFrom(restVector_);
            break;
        case TweenAnimationType::LocalMove:
            tw = tween::LocalMove(t, endValue, duration);
            if (haveRest_) tw.SetFrom(restVector_);
            break;
        case TweenAnimationType::AnchorPos: {
            RectTransform* rect = AsRect(t);
            if (!rect) {
                log::Warning("TweenAnimation on \"{}\": AnchorPos needs a RectTransform",
                             sceneObject()->name);
                return {};
            }
            tw = tween::AnchorPos(rect, endValue.xy(), duration);
            if (haveRest_) tw.SetFrom(restVector_);
            break;
        }
        case TweenAnimationType::Scale:
            tw = tween::Scale(t, endValue, duration);
            if (haveRest_) tw.SetFrom(restVector_);
            break;
        case TweenAnimationType::Rotate:
            // No mode is passed, so the default Fast applies: an absolute turn from 350 to 10
            // degrees covers 20, not 340.
            tw = tween::Rotate(t, endValue, duration);
            if (haveRest_) tw.SetFrom(restVector_);
            break;
        case TweenAnimationType::Fade:
            tw = tween::Fade(sceneObject(), endFloat, duration);
            if (haveRest_) tw.SetFrom(restFloat_);
            break;
        case TweenAnimationType::Color: {
            auto* target = FirstOnObject<ColorTarget>(sceneObject());
            if (!target) {
                log::Warning("TweenAnimation on \"{}\": nothing to colour", sceneObject()->name);
                return {};
            }
            tw = tween::Color(target, endColor, duration);
            if (haveRest_) tw.SetFrom(restColor_);
            break;
        }
        case TweenAnimationType::Fill: {
            auto* target = FirstOnObject<FillTarget>(sceneObject());
            if (!target) {
                log::Warning("TweenAnimation on \"{}\": nothing to fill", sceneObject()->name);
                return {};
            }
            tw = tween::Fill(target, endFloat, duration);
            if (haveRest_) tw.SetFrom(restFloat_);
            break;
        }
    }
    // The callbacks are kept with the tween, outside this component, so they hold a Ref and test
    // it before use.
    Ref<TweenAnimation> self(this);
    tw.SetEase(ease)
        .SetDelay(delay)
        .SetLoops(loops, loopType)
        .SetRelative(isRelative)
        .SetUpdate(isIndependentUpdate)
        .SetAutoKill(autoKill)
        .OnStart([self] {
            if (!self) return;
            // Comes before onStart so that a handler moving the target cannot change what is
            // recorded.
            self->RecordRestValue();
            self->onStart.Invoke();
        })
        .OnComplete([self] {
            if (self) self->onComplete.Invoke();
        });
    return tw;
}

// Runs from the first run's OnStart, before the tween has written anything.
void TweenAnimation::RecordRestValue() {
    if (haveRest_) return;
    Transform* t = transform();
    switch (animationType) {
        case TweenAnimationType::Move:
            restVector_ = t->position();
            break;
        case TweenAnimationType::LocalMove:
            restVector_ = t->localPosition();
            break;
        case TweenAnimationType::AnchorPos:
            restVector_ = AsRect(t)->anchoredPosition();
            break;
        case TweenAnimationType::Scale:
            restVector_ = t->localScale();
            break;
        case TweenAnimationType::Rotate:
            restVector_ = t->eulerAngles();
            break;
        case TweenAnimationType::Fade:
            if (auto* c = FirstOnObject<ColorTarget>(sceneObject())) restFloat_ = c->GetColor().a;
            break;
        case TweenAnimationType::Color:
            if (auto* c = FirstOnObject<ColorTarget>(sceneObject())) restColor_ = c->GetColor();
            break;
        case TweenAnimationType::Fill:
            if (auto* f = FirstOnObject<FillTarget>(sceneObject())) restFloat_ = f->GetFillAmount();
            break;
    }
    haveRest_ = true;
}

void TweenAnimation::ApplyRestValue() {
    if (!haveRest_) return;
    Transform* t = transform();
    switch (animationType) {
        case TweenAnimationType::Move:
            t->SetPosition(restVector_);
            break;
        case TweenAnimationType::LocalMove:
            t->SetLocalPosition(restVector_);
            break;
        case TweenAnimationType::AnchorPos:
            if (RectTransform* rect = AsRect(t)) rect->SetAnchoredPosition(restVector_.xy());
            break;
        case TweenAnimationType::Scale:
            t->SetLocalScale(restVector_);
            break;
        case TweenAnimationType::Rotate:
            t->SetEulerAngles(restVector_);
            break;
        case TweenAnimationType::Fade:
            // Only alpha is put back, so red, green and blue keep changes made since the run
            // began.
            if (auto* c = FirstOnObject<ColorTarget>(sceneObject())) {
                peekaro::Color color = c->GetColor();
                color.a = restFloat_;
                c->SetColor(color);
            }
            break;
        case TweenAnimationType::Color:
            if (auto* c = FirstOnObject<ColorTarget>(sceneObject())) c->SetColor(restColor_);
            break;
        case TweenAnimationType::Fill:
            if (auto* f = FirstOnObject<FillTarget>(sceneObject())) f->SetFillAmount(restFloat_);
            break;
    }
}

void TweenAnimation::Play() {
    // A tween kept after completion is also active, so this test has to come first; Tween::Play
    // would merely clear its paused flag and nothing would replay.
    if (tween_.IsComplete()) {
        tween_.Restart();
    } else if (tween_.IsActive()) {
        tween_.Play();
    } else {
        tween_ = CreateTween();
    }
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Restart() {
    if (tween_.IsActive())
        tween_.Restart();
    else
        tween_ = CreateTween();
}

// onComplete does not fire. tween_ goes stale, so the next Play builds a new tween.
void TweenAnimation::Stop() {
    tween_.Kill();
}

// A live tween returns to its start and waits paused for Play. With none, the rest value is
// written directly, which does nothing if no run has ever got past its delay.
void TweenAnimation::Rewind() {
    if (tween_.IsActive())
        tween_.Rewind();
    else
        ApplyRestValue();
}

void TweenAnimation::Complete() {
    tween_.Kill(true);
}

void TweenAnimation::OnEnable() {
    // OnDisable has killed any earlier tween, so re-enabling starts a new run from the rest value
    // and does not resume the old one.
    if (autoPlay) Play();
}

void TweenAnimation::OnDisable() {
    tween_.Kill();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

namespace {

// Matches ids exactly and counts matches, including those whose call had no effect, such as Stop
// on an idle animation.
template <class Fn>
int ForEachWithId(std::string_view animationId, Fn fn) {
    int count = 0;
    for (TweenAnimation* a : FindObjectsOfType<TweenAnimation>(true)) {
        if (a->id != animationId) continue;
        fn(*a);
        ++count;
    }
    return count;
}

}  // namespace

int TweenAnimation::PlayAllById(std::string_view animationId) {
    return ForEachWithId(animationId, [](TweenAnimation& a) { a.Play(); });
}

int TweenAnimation::RestartAllById(std::string_view animationId) {
    return ForEachWithId(animationId, [](TweenAnimation& a) { a.Restart(); });
}

int TweenAnimation::StopAllById(std::string_view animationId) {
    return ForEachWithId(animationId, [](TweenAnimation& a) { a.Stop(); });
}

void RegisterTweenAnimationEnums() {
    std::vector<std::pair<std::string, int64_t>> eases;
    // Takes the names from EaseName so they stay the ones scene files use. kEaseCount is worked
    // out from InOutBounce, giving 31 entries from 0 to 30, so a new ease must go before it to be
    // registered.
    for (int i = 0; i < kEaseCount; ++i)
        eases.emplace_back(std::string(EaseName(static_cast<Ease>(i))), i);
    serialize::RegisterEnumInfo(std::type_index(typeid(Ease)), "Ease", std::move(eases));
    serialize::RegisterEnum<LoopType>("LoopType",
                                      {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});
    // A new type needs a name here and a case in each of the three switches above.
    serialize::RegisterEnum<TweenAnimationType>("TweenAnimationType",
                                                {{"Move", TweenAnimationType::Move},
                                                 {"LocalMove", TweenAnimationType::LocalMove},
                                                 {"AnchorPos", TweenAnimationType::AnchorPos},
                                                 {"Scale", TweenAnimationType::Scale},
                                                 {"Rotate", TweenAnimationType::Rotate},
                                                 {"Fade", TweenAnimationType::Fade},
                                                 {"Color", TweenAnimationType::Color},
                                                 {"Fill", TweenAnimationType::Fill}});
}

// The quoted names are separate from the member names, so renaming a member leaves them as they
// are. The rest value and tween_ are not registered, being runtime state.
PEEKARO_COMPONENT_TYPE(TweenAnimation, [](auto& t) {
    t.Field("animationType", &TweenAnimation::animationType)
        .Field("endValue", &TweenAnimation::endValue)
        .Field("endColor", &TweenAnimation::endColor)
        .Field("endFloat", &TweenAnimation::endFloat)
        .Field("duration", &TweenAnimation::duration)
        .Field("delay", &TweenAnimation::delay)
        .Field("ease", &TweenAnimation::ease)
        .Field("loops", &TweenAnimation::loops)
        .Field("loopType", &TweenAnimation::loopType)
        .Field("isRelative", &TweenAnimation::isRelative)
        .Field("isIndependentUpdate", &TweenAnimation::isIndependentUpdate)
        .Field("autoPlay", &TweenAnimation::autoPlay)
        .Field("autoKill", &TweenAnimation::autoKill)
        .Field("id", &TweenAnimation::id)
        .Field("onStart", &TweenAnimation::onStart)
        .Field("onComplete", &TweenAnimation::onComplete)
        .Operation("Play", &TweenAnimation::Play)
        .Operation("Pause", &TweenAnimation::Pause)
        .Operation("Restart", &TweenAnimation::Restart)
        .Operation("Stop", &TweenAnimation::Stop)
        .Operation("Rewind", &TweenAnimation::Rewind)
        .Operation("Complete", &TweenAnimation::Complete);
});

}  // namespace peekaro
