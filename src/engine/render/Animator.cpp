/*
 * Plays named states by sampling a clip's tracks at the current clip time and writing the result
 * to the transform, the colour targets and the active flag. Play looks up the state and its clip,
 * captures the start pose and the fade targets, and poses the object at time 0; Update then
 * advances the time and Apply poses again. Each pose is computed from the captured start, not from
 * the previous frame, so rounding does not build up. Clips live in one registry shared by every
 * animator, and an animator holds only a pointer into it.
 */
#include "engine/render/Animator.h"

#include <cmath>
#include <map>

#include "engine/core/Graphic.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/tween/Ease.h"

namespace peekaro {

namespace {

constexpr float kPi = 3.14159265358979f;

// Built on first use, so it also works when called from another file's static initialiser. Map
// nodes do not move, so a pointer from Find stays valid while further clips are registered.
std::map<std::string, AnimationClip>& Clips() {
    static std::map<std::string, AnimationClip> clips = [] {
        std::map<std::string, AnimationClip> c;
        // The unlock effect of a search area: appear, punch, settle.
        c["AreaUnlock"] = AnimationClip{{
            {.kind = AnimTrack::Kind::Activate, .to = 1, .delay = 0, .duration = 0},
            {.kind = AnimTrack::Kind::Fade,
             .from = 0,
             .to = 1,
             .duration = 0.25f,
             .ease = "OutQuad"},
            {.kind = AnimTrack::Kind::Scale,
             .from = 0.6f,
             .to = 1,
             .duration = 0.35f,
             .ease = "OutBack"},
            {.kind = AnimTrack::Kind::ScalePunch,
             .amount = {0.25f, 0.25f, 0},
             .delay = 0.35f,
             .duration = 0.6f},
            {.kind = AnimTrack::Kind::Fade,
             .from = 1,
             .to = 0,
             .delay = 1.2f,
             .duration = 0.5f,
             .ease = "InQuad"},
        }};
        // The trailing `true` is the clip's `loop` flag; the punch returns to the start scale at
        // its end, so the wrap is seamless.
        c["Pulse"] = AnimationClip{{
                                       {.kind = AnimTrack::Kind::ScalePunch,
                                        .amount = {0.15f, 0.15f, 0},
                                        .duration = 0.8f,
                                        .vibrato = 2},
                                   },
                                   true};
        c["PopIn"] = AnimationClip{{
            {.kind = AnimTrack::Kind::Scale,
             .from = 0,
             .to = 1,
             .duration = 0.4f,
             .ease = "OutBack"},
            {.kind = AnimTrack::Kind::Fade, .from = 0, .to = 1, .duration = 0.2f},
        }};
        c["FadeOut"] = AnimationClip{{
            {.kind = AnimTrack::Kind::Fade, .from = 1, .to = 0, .duration = 0.4f},
        }};
        return c;
    }();
    return clips;
}

}  // namespace

// The end of the latest-finishing track, which need not be the last in the list. AreaUnlock gives
// 1.2 + 0.5 = 1.7 seconds; a clip without tracks gives 0.
float AnimationClip::Length() const {
    float len = 0;
    for (const AnimTrack& t : tracks) len = std::max(len, t.delay + t.duration);
    return len;
}

// Registering a known name assigns into the existing entry, so animators already playing that clip
// use the new tracks from their next Apply.
void AnimationClips::Register(const std::string& name, AnimationClip clip) {
    Clips()[name] = std::move(clip);
}

const AnimationClip* AnimationClips::Find(const std::string& name) {
    auto it = Clips().find(name);
    return it == Clips().end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationClips::Names() {
    std::vector<std::string> out;
    for (auto& [n, c] : Clips()) out.push_back(n);
    return out;
}

float Animator::EvaluateEase(const std::string& ease, float t) {
    return Evaluate(ParseEase(ease).value_or(Ease::OutQuad), t);
}

bool Animator::HasState(const std::string& name) const {
    for (const AnimatorState& s : states)
        if (s.name == name) return true;
    return false;
}

// If several states share a name, the last one wins. Both lookups finish before anything changes,
// so a failed call leaves a running state playing.
void Animator::Play(const std::string& stateName) {
    const AnimatorState* state = nullptr;
    for (const AnimatorState& s : states)
        if (s.name == stateName) state = &s;
    if (!state) {
        log::Warning("Animator on '{}' has no state '{}'", sceneObject() ? sceneObject()->name : "",
                     stateName);
        return;
    }
    const AnimationClip* clip = AnimationClips::Find(state->clip);
    if (!clip) {
        log::Warning("Animator state '{}' uses the unknown clip '{}'", stateName, state->clip);
        return;
    }
    // Has to run before the fields below are replaced, since Apply reads the old clip, start pose
    // and fade targets. Without it a new state could take a half-finished punch as its start
    // scale.
    if (playing_) Apply(clip_->Length());  // finish the previous state where it would end
    // Restarting the same state starts from the pose it started from, so replays do not drift.
    if (!(playing_ && current_ == stateName)) {
        startScale_ = transform()->localScale();
        startPosition_ = transform()->localPosition();
        startRotation_ = transform()->localRotation();
    }
    // Collected once per Play, so a child added later is not faded until the next Play. The
    // component reference is stored beside the raw ColorTarget pointer because only the reference
    // can tell that the object is gone.
    fadeTargets_.clear();
    for (Component* c : sceneObject()->GetComponentsInChildren<Component>(true))
        if (auto* ct = dynamic_cast<ColorTarget*>(c)) fadeTargets_.push_back({c, ct});
    current_ = stateName;
    clip_ = clip;
    time_ = 0;
    playing_ = true;
    // Puts the first pose in place now instead of leaving the old one until the next Update.
    Apply(0);
}

void Animator::Stop() {
    playing_ = false;
}

void Animator::OnEnable() {
    // The HasState test keeps an unknown default state from logging a warning on every enable.
    if (!defaultState.empty() && HasState(defaultState)) Play(defaultState);
}

void Animator::Update() {
    if (!playing_ || !clip_) return;
    time_ += Time::deltaTime() * speed;
    const float len = clip_->Length();
    // A looping clip of length 0 must not reach fmod, which would return NaN; it takes the branch
    // below and ends on its first update. With length 0.8, a time of 0.85 wraps to 0.05.
    if (clip_->loop && len > 0) {
        if (time_ >= len) time_ = std::fmod(time_, len);
    } else if (time_ >= len) {
        time_ = len;
        // Samples exactly at the end, so the final values are reached even when a long frame jumps
        // past them.
        Apply(len);
        playing_ = false;
        return;
    }
    Apply(time_);
}

void Animator::Apply(float time) {
    Transform* t = transform();
    Vec3 scale = startScale_;
    Vec3 position = startPosition_;
    Quat rotation = startRotation_;
    bool touchedScale = false, touchedPosition = false, touchedRotation = false;
    for (const AnimTrack& track : clip_->tracks) {
        // Before their delay, only Scale and Fade tracks have an effect, by holding their first
        // value; the other kinds are skipped.
        if (time < track.delay && track.kind != AnimTrack::Kind::Scale &&
            track.kind != AnimTrack::Kind::Fade)
            continue;
        // A track with no duration jumps straight to its end value.
        float local = track.duration > 0 ? math::Clamp01((time - track.delay) / track.duration) : 1;
        // A track that has not begun holds its first value only once an earlier track has not
        // already set the property; later tracks win over earlier ones once they run.
        if (time < track.delay) {
            // In AreaUnlock at 0.1 s the first Fade has alpha 0.64. The second Fade, due at 1.2 s,
            // would overwrite that with its `from` of 1 if it were not treated as covered.
            bool covered = false;
            for (const AnimTrack& other : clip_->tracks) {
                if (&other == &track) break;
                if (other.kind == track.kind && other.delay <= time) covered = true;
            }
            if (covered) continue;
            // Needed for tracks without a duration, for which the line above gave 1.
            local = 0;
        }
        float e = EvaluateEase(track.ease, local);
        switch (track.kind) {
            case AnimTrack::Kind::Scale: {
                float f = math::Lerp(track.from, track.to, e);
                scale = startScale_ * f;
                touchedScale = true;
                break;
            }
            case AnimTrack::Kind::ScalePunch: {
                // The sine passes through `vibrato` half swings, at least one, while (1 - local)
                // damps it to zero. For Pulse (vibrato 2, elasticity 0.5) w is 0.75 at a quarter
                // of the track and -0.125 at three quarters. The ease plays no part here.
                float s = std::sin(local * kPi * 2 * std::max(1, track.vibrato) / 2);
                float w = (1 - local) * (s < 0 ? s * track.elasticity : s);
                // Adds to the scale built so far, so a punch must be listed after a Scale track,
                // which would otherwise replace it. The amount is in scale units, not a fraction
                // of the start scale.
                scale = scale + Vec3::Scale(track.amount, Vec3{1, 1, 1}) * w;
                touchedScale = true;
                break;
            }
            case AnimTrack::Kind::Move:
                position = startPosition_ + track.amount * e;
                touchedPosition = true;
                break;
            case AnimTrack::Kind::Rotate:
                rotation = startRotation_ * Quat::FromEulerZ(track.to * e);
                touchedRotation = true;
                break;
            case AnimTrack::Kind::Fade: {
                float a = math::Lerp(track.from, track.to, e);
                for (const FadeTarget& f : fadeTargets_) {
                    if (!f.owner) continue;
                    // Reads the colour back first so that only alpha changes and the tint set
                    // elsewhere survives.
                    Color c = f.target->GetColor();
                    c.a = a;
                    f.target->SetColor(c);
                }
                break;
            }
            case AnimTrack::Kind::Activate:
                if (time >= track.delay && sceneObject()->activeSelf() != (track.to != 0))
                    sceneObject()->SetActive(track.to != 0);
                break;
        }
    }
    // Properties no track touched are left unwritten, so other code can move or rotate the object
    // while, say, a fade is playing.
    if (touchedScale) t->SetLocalScale(scale);
    if (touchedPosition) t->SetLocalPosition(position);
    if (touchedRotation) t->SetLocalRotation(rotation);
}

}  // namespace peekaro
