/*
 * Ties the mixer, the registered sources and the device to the engine's frame loop. A group gain
 * change goes from the mixer to the device through the listener set in the constructor, while the
 * sources are refreshed from Tick. Sources are held as plain pointers, so each must be
 * unregistered before it is freed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Time.h"

namespace peekaro {

AudioSystem::AudioSystem() : device_(std::make_unique<NullAudioDevice>()) {
    // The callback reads device_ when it runs, so it reaches the current device after a SetDevice.
    mixer_.SetChangeListener(
        [](void* self, AudioGroup group, float gain) {
            static_cast<AudioSystem*>(self)->device_->SetGroupGain(group, gain);
        },
        this);
    listenerPaused_ = AudioListener::pause;
    engine_ = &Engine::Current();
    hook_ = engine_->AddFrameHook(FramePhase::Input, [this] { Tick(); });
}

// Uses the stored engine, since another may be current by now; both callbacks hold `this` and must
// go first.
AudioSystem::~AudioSystem() {
    engine_->RemoveFrameHook(hook_);
    mixer_.SetChangeListener(nullptr, nullptr);
}

AudioSystem& AudioSystem::Get() {
    return Engine::Current().System<AudioSystem>();
}

AudioSystem* AudioSystem::GetIfExists() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->FindSystem<AudioSystem>() : nullptr;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> device) {
    // Voice ids of the old device mean nothing to the new one.
    for (AudioSource* s : sources_) s->ForgetVoices();
    device_ = device ? std::move(device) : std::make_unique<NullAudioDevice>();
    // A new device has seen none of the mixer's earlier changes, so the gains are sent again.
    for (AudioGroup g : {AudioGroup::Sound, AudioGroup::Music})
        device_->SetGroupGain(g, mixer_.gain(g));
}

void AudioSystem::Register(AudioSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void AudioSystem::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::Tick() {
    // The clock moves before the refresh, so voices that end in this frame are already inactive
    // when the sources look.
    device_->Advance(Time::unscaledDeltaTime());
    listenerPaused_ = AudioListener::pause;
    // A source may stop another from Refresh only through the device, so the list is stable.
    for (AudioSource* s : sources_) s->Refresh();
}

}  // namespace peekaro
