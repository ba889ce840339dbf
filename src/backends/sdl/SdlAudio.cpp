/*
 * Plays clips through SDL_mixer, with one channel per voice. Start gets a converted chunk from
 * ChunkFor, takes a free channel of the voice's group or evicts the oldest voice, and records the
 * new id both in voices_ and in channelOwner_. The two tables must agree: Find treats a voice as
 * live only while its channel still names it as owner, and the other calls go through Find, so an
 * old id cannot touch a channel that has passed to a newer voice. Advance clears out voices that
 * have finished.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/log/Log.h"

namespace peekaro {
namespace {

// Tags for the mixer's channel groups; -1 is not usable here because the mixer takes it to mean
// all channels.
constexpr int kSoundTag = 0;
constexpr int kMusicTag = 1;

int TagOf(AudioGroup g) {
    return g == AudioGroup::Music ? kMusicTag : kSoundTag;
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("SDL audio: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(AudioClip::kDefaultFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
        error = std::string("SDL_mixer: ") + Mix_GetError();
        // No device object exists yet whose destructor would do this, so the subsystem is closed
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    int channels = 0;
    // The opened format may differ from the one requested, and clips have to be converted to the
    // real one.
    Mix_QuerySpec(&device->frequency_, &device->format_, &channels);
    device->outputChannels_ = channels;
    const int total = kSoundChannels + kMusicChannels;
    Mix_AllocateChannels(total);
    // Sound gets channels 0 to 23 and music 24 to 31, the same ranges Start searches.
    Mix_GroupChannels(0, kSoundChannels - 1, kSoundTag);
    Mix_GroupChannels(kSoundChannels, total - 1, kMusicTag);
    // 0 marks a channel without an owner; real ids start at 1.
    device->channelOwner_.assign(static_cast<size_t>(total), 0);
    log::Info("Audio: SDL_mixer at {} Hz, {} channels, {} voices", device->frequency_, channels,
              total);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops first because the mixer reads straight from the chunks' memory. The chunks
    // are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_) Mix_FreeChunk(c.chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk, or converts the clip on first use and keeps the result until the
// device is destroyed. Null means a failure that has been logged; it is not cached, so the next
// start tries again.
Mix_Chunk* SdlAudioDevice::ChunkFor(const AudioClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk;
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()),
                                         clip->frequency(), format_,
                                         static_cast<Uint8>(outputChannels_), frequency_);
    if (needed < 0) {
        log::Error("Audio: cannot convert \"{}\" for the device: {}", clip->name(), SDL_GetError());
        return nullptr;
    }
    const size_t bytes = clip->samples().size() * sizeof(float);
    Chunk c;
    c.clip = clip;
    // SDL converts in place and may need len_mult times the source size on the way, so the buffer
    // is sized for that and not for the result.
    c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.pcm.data(), clip->samples().data(), bytes);
    size_t length = bytes;
    if (needed > 0) {
        cvt.buf = c.pcm.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            log::Error("Audio: converting \"{}\" failed: {}", clip->name(), SDL_GetError());
            return nullptr;
        }
        length = static_cast<size_t>(cvt.len_cvt);
    }
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(length));
    if (!c.chunk) {
        log::Error("Audio: cannot load \"{}\": {}", clip->name(), Mix_GetError());
        return nullptr;
    }
    Mix_Chunk* chunk = c.chunk;
    // The chunk points into c.pcm; moving the vector keeps its heap buffer, so that pointer stays
    // valid inside the map.
    chunks_.emplace(clip.get(), std::move(c));
    return chunk;
}

void SdlAudioDevice::ApplyVolume(const Voice& v) const {
    // Gains of 0.5 and 0.5 give 0.25, or 32 of the mixer's 128. The clamp also keeps negative
    // values out, which Mix_Volume would take as a query.
    const float g = std::clamp(v.gain * groupGain_[static_cast<size_t>(v.group)], 0.0f, 1.0f);
    Mix_Volume(v.channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioDevice::Start(const VoiceStart& start) {
    if (!start.clip) return 0;
    Mix_Chunk* chunk = ChunkFor(start.clip);
    if (!chunk) return 0;
    const int tag = TagOf(start.group);
    int channel = Mix_GroupAvailable(tag);
    if (channel < 0) {
        // Every channel of the group is busy: the oldest voice gives way. Voice ids grow with
        // each start, so the smallest is the oldest (SDL's own pick ties within a millisecond).
        const int first = tag == kMusicTag ? kSoundChannels : 0;
        const int last = tag == kMusicTag ? kSoundChannels + kMusicChannels : kSoundChannels;
        for (int ch = first; ch < last; ++ch) {
            const VoiceId owner = channelOwner_[static_cast<size_t>(ch)];
            if (channel < 0 || owner < channelOwner_[static_cast<size_t>(channel)]) channel = ch;
        }
        Mix_HaltChannel(channel);
    }
    // The last owner was either evicted just now or ended before Advance noticed; its record goes
    // either way.
    if (VoiceId old = channelOwner_[static_cast<size_t>(channel)]) voices_.erase(old);
    Voice v;
    v.channel = channel;
    v.group = start.group;
    v.gain = start.gain;
    v.loop = start.loop;
    v.length = start.clip->length();
    v.started = Clock::now();
    // Set before playing, so the first samples do not sound at the previous voice's volume.
    ApplyVolume(v);
    if (Mix_PlayChannel(channel, chunk, start.loop ? -1 : 0) < 0) {
        log::Warning("Audio: cannot play \"{}\": {}", start.clip->name(), Mix_GetError());
        return 0;
    }
    const VoiceId id = ++next_;
    channelOwner_[static_cast<size_t>(channel)] = id;
    voices_[id] = v;
    // Has to follow the two table entries, since SetPaused looks the voice up by id.
    if (start.paused) SetPaused(id, true);
    return id;
}

const SdlAudioDevice::Voice* SdlAudioDevice::Find(VoiceId id) const {
    auto it = voices_.find(id);
    if (it == voices_.end()) return nullptr;
    if (channelOwner_[static_cast<size_t>(it->second.channel)] != id) return nullptr;
    return &it->second;
}

void SdlAudioDevice::Stop(VoiceId id) {
    if (const Voice* v = Find(id)) {
        Mix_HaltChannel(v->channel);
        channelOwner_[static_cast<size_t>(v->channel)] = 0;
    }
    voices_.erase(id);
}

void SdlAudioDevice::SetGain(VoiceId id, float gain) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !Find(id)) return;
    it->second.gain = gain;
    ApplyVolume(it->second);
}

void SdlAudioDevice::SetPaused(VoiceId id, bool paused) {
    auto it = voices_.find(id);
    // Pausing twice must not move pausedAt, or the time between the two calls would count as
    // played.
    if (it == voices_.end() || !Find(id) || it->second.paused == paused) return;
    Voice& v = it->second;
    v.paused = paused;
    if (paused) {
        v.pausedAt = Clock::now();
        Mix_Pause(v.channel);
    } else {
        v.pausedFor += Clock::now() - v.pausedAt;
        Mix_Resume(v.channel);
    }
}

bool SdlAudioDevice::IsActive(VoiceId id) const {
    const Voice* v = Find(id);
    // The mixer counts a paused channel as playing, so a paused voice stays active and Advance
    // keeps it.
    return v && Mix_Playing(v->channel) != 0;
}

// Measured by the clock, not read from the mixer. A 2.5 s loop started 10 s ago and paused for 4 s
// of that has played 6 s, so it is at 1 s.
double SdlAudioDevice::Position(VoiceId id) const {
    const Voice* v = Find(id);
    if (!v) return 0;
    const Clock::time_point now = v->paused ? v->pausedAt : Clock::now();
    double t = std::chrono::duration<double>(now - v->started - v->pausedFor).count();
    if (v->loop && v->length > 0) t = std::fmod(t, v->length);
    return std::clamp(t, 0.0, v->length);
}

void SdlAudioDevice::SetGroupGain(AudioGroup group, float gain) {
    // Stored as well as applied, so voices started later use it too.
    groupGain_[static_cast<size_t>(group)] = gain;
    for (auto& [id, v] : voices_)
        if (v.group == group && Find(id)) ApplyVolume(v);
}

void SdlAudioDevice::Advance(double) {
    // The mixer plays in real time by itself; forget voices whose channel has finished.
    for (auto it = voices_.begin(); it != voices_.end();) {
        const Voice* v = Find(it->first);
        if (!v || Mix_Playing(v->channel) == 0) {
            // Freed for bookkeeping only; the channel is already silent.
            if (v) channelOwner_[static_cast<size_t>(v->channel)] = 0;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace peekaro
