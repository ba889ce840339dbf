#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/audio/SoundEffects.h"
#include "engine/log/Log.h"

namespace peekaro {
namespace {

std::map<std::string, AudioClipPtr, std::less<>>& Cache() {
    static std::map<std::string, AudioClipPtr, std::less<>> cache;
    return cache;
}

}  // namespace

AudioClipPtr AudioClips::Get(std::string_view name) {
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    AudioClipPtr made = SynthesizeSound(name);
    if (!made) {
        log::Warning("AudioClips: no sound is named \"{}\"", name);
        return nullptr;
    }
    cache.emplace(std::string(name), made);
    return made;
}

void AudioClips::Register(AudioClipPtr clip) {
    if (!clip) return;
    Cache()[clip->name()] = std::move(clip);
}

bool AudioClips::Has(std::string_view name) {
    if (Cache().count(name)) return true;
    for (const std::string& n : SynthesizedSoundNames())
        if (n == name) return true;
    return false;
}

void AudioClips::Clear() {
    Cache().clear();
}

}  // namespace peekaro
