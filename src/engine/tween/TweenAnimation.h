#pragma once
// A tween placed on a scene object as a component and configured by its fields, the way level
// and interface scenes author their animations. With autoPlay it plays whenever the component
// is enabled; disabling or destroying the component kills its tween.
//
// Every run goes from the value the target had when the animation first started (after its
// delay) to the end value, so Restart, Rewind and replays on re-enable look the same each time.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace peekaro {

enum class TweenAnimationType { Move, LocalMove, AnchorPos, Scale, Rotate, Fade, Color, Fill };

class TweenAnimation : public Component {
  public:
    const char* TypeName() const override { return "TweenAnimation"; }

    TweenAnimationType animationType = TweenAnimationType::Move;
    Vec3 endValue{};  // Move, LocalMove, AnchorPos (x, y), Scale, Rotate
    peekaro::Color endColor = peekaro::Color::White();  // Color
    float endFloat = 0;                                 // Fade (alpha), Fill (amount)
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1 endless
    LoopType loopType = LoopType::Restart;
    bool isRelative = false;           // endValue is an offset from the start
    bool isIndependentUpdate = false;  // real time: runs while the game is paused
    bool autoPlay = true;
    bool autoKill = true;  // false keeps the finished tween, so Play/Restart replay it
    std::string id;

    GameEvent onStart;
    GameEvent onComplete;

    // Resumes a paused run, or starts a new one (also after the last one finished).
    void Play();
    void Pause();
    // From the start value again, with the delay.
    void Restart();
    // Kills the run where it is.
    void Stop();
    // Back to the start value, paused.
    void Rewind();
    // Jumps to the end value (firing onComplete) and ends the run.
    void Complete();

    bool IsPlaying() const { return tween_.IsPlaying(); }
    const Tween& tween() const { return tween_; }

    // Every animation with this id in the loaded scenes; return how many there were.
    static int PlayAllById(std::string_view animationId);
    static int RestartAllById(std::string_view animationId);
    static int StopAllById(std::string_view animationId);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    Tween CreateTween();
    void RecordRestValue();
    void ApplyRestValue();

    Tween tween_;
    bool haveRest_ = false;
    Vec3 restVector_{};
    peekaro::Color restColor_{};
    float restFloat_ = 0;
};

}  // namespace peekaro
