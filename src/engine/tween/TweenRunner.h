#pragma once
// The engine system that owns and advances every tween of an engine, once per frame from
// FramePhase::Tweens. Tweens live in a pool of slots that are reused, so running tweens cost no
// allocation per frame; a handle names a slot and its generation, which is bumped on release.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"

namespace peekaro {

enum class TweenKind : uint8_t {
    Position,
    PositionX,
    PositionY,
    PositionZ,
    LocalPosition,
    LocalPositionX,
    LocalPositionY,
    LocalPositionZ,
    AnchorPos,
    AnchorPosX,
    AnchorPosY,
    Scale,
    Rotate,
    Fade,
    Color,
    Fill,
    Float,
};

// Up to four animated components: xyz, rgba, or one float in v[0].
struct TweenValue {
    float v[4] = {0, 0, 0, 0};
};

struct TweenSlot {
    enum class State : uint8_t { Free, Active, Dead };

    uint32_t generation = 1;
    State state = State::Free;
    TweenKind kind = TweenKind::Float;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    RotateMode rotateMode = RotateMode::Fast;
    bool paused = false;
    bool unscaled = false;
    bool relative = false;
    bool autoKill = true;
    bool hasFrom = false;
    bool started = false;    // start values taken, OnStart fired
    bool completed = false;  // reached the end (kept when not auto-killed)
    bool completeFired = false;
    uint32_t run = 0;  // bumped by Restart and Rewind, so a step interrupted by one stops

    int loops = 1;  // -1 endless
    int64_t completedLoops = 0;
    float duration = 0;
    float delay = 0;
    double delayElapsed = 0;
    double loopTime = 0;

    Object* target = nullptr;             // what tween::Kill(target) matches
    SceneObject* targetObject = nullptr;  // the object the target lives on
    std::shared_ptr<LifeToken> targetLife;
    Transform* transform = nullptr;
    ColorTarget* colorTarget = nullptr;
    FillTarget* fillTarget = nullptr;
    std::function<void(float)> setter;

    TweenValue from;
    TweenValue endSetting;  // as given
    TweenValue start;       // taken at start
    TweenValue end;         // endSetting resolved against start (relative, shortest turn)

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

class TweenRunner : public EngineSystem {
  public:
    TweenRunner();
    ~TweenRunner() override;

    // The runner of the current engine, created and hooked into its frame on first use.
    static TweenRunner& Current();
    // Null when there is no engine or it has no tweens yet.
    static TweenRunner* CurrentOrNull();

    struct Request {
        TweenKind kind = TweenKind::Float;
        Object* target = nullptr;
        SceneObject* targetObject = nullptr;
        Transform* transform = nullptr;
        ColorTarget* colorTarget = nullptr;
        FillTarget* fillTarget = nullptr;
        std::function<void(float)> setter;
        float duration = 0;
        TweenValue end;
        bool hasFrom = false;
        TweenValue from;
    };
    // A new tween. Made inside a tween callback it starts on the next step; made anywhere else
    // it takes part in the next advance (the current frame's, when made from an Update).
    Tween Create(Request request);
    // The live tween of a handle; null once it ended or its target was destroyed.
    TweenSlot* Find(uint32_t index, uint32_t generation);

    // One step of every tween: game-time tweens by gameDt, real-time ones by realDt.
    void Advance(float gameDt, float realDt);

    void Kill(uint32_t index, bool complete);
    void Restart(uint32_t index);
    void Rewind(uint32_t index);
    int KillTarget(Object* target, bool complete);
    int KillAll(bool complete);
    int ActiveCount() const { return activeCount_; }
    bool IsTweening(Object* target) const;

  private:
    void Step(uint32_t index, double gameDt, double realDt);
    void TakeStart(TweenSlot& s);
    TweenValue Read(const TweenSlot& s) const;
    void Write(TweenSlot& s, const TweenValue& value);
    void ApplyProgress(TweenSlot& s, int64_t loopIndex, float t);
    void ApplyFinal(TweenSlot& s, bool forceEnd);
    bool TargetAlive(const TweenSlot& s) const { return !s.targetLife || s.targetLife->alive; }
    // Calls one of the slot's callbacks; false when the tween ended or was restarted meanwhile.
    bool Fire(uint32_t index, std::function<void()> TweenSlot::*callback);
    void Release(uint32_t index);  // ends the tween; the slot is recycled after the step
    void Compact();
    void CompactIfIdle() {
        if (depth_ == 0 && needsCompact_) Compact();
    }

    std::deque<TweenSlot> slots_;   // a deque: slots stay in place while callbacks add tweens
    std::vector<uint32_t> active_;  // slot indices in creation order
    std::vector<uint32_t> free_;
    int activeCount_ = 0;
    int depth_ = 0;  // > 0 while stepping or running callbacks: slots are not recycled
    bool needsCompact_ = false;
    std::shared_ptr<LifeToken> life_;
    Engine* engine_ = nullptr;
    ListenerId hook_ = 0;
};

}  // namespace peekaro
