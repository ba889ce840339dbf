// Scene-file names and fields of the audio components. A clip is written by its name:
// "clip": "chime".

#include "engine/audio/Register.h"

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Register.h"
#include "engine/log/Register.h"
#include "engine/serialize/ComponentRegistry.h"
#include "engine/serialize/Register.h"

namespace peekaro::serialize {

// Converts between a clip and its name in JSON, with null standing for no clip in both directions.
// Only the name is saved, so loading depends on AudioClips::Get finding a clip under it.
template <>
struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& j, AudioClipPtr& out, LoadContext&, std::string& expected) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        // An unknown name and a value of another type both fall through to the error text below,
        // leaving `out` untouched.
        if (j.is_string()) {
            if (AudioClipPtr clip = AudioClips::Get(j.get_ref<const std::string&>())) {
                out = std::move(clip);
                return true;
            }
        }
        std::string names;
        for (const std::string& name : AudioClips::SourceNames()) names += name + ", ";
        if (names.empty()) {
            expected = "the name of a sound (a registered clip)";
        } else {
            // Cuts the separator after the last name: "chime, pop, " becomes "chime, pop". The
            // empty case is handled above, as the subtraction would wrap around there.
            names.resize(names.size() - 2);
            expected = "the name of a sound (" + names + " or a registered clip)";
        }
        return false;
    }
    static Json Write(const AudioClipPtr& clip, SaveContext&) {
        return clip ? Json(clip->name()) : Json(nullptr);
    }
};

}  // namespace peekaro::serialize

namespace peekaro {
namespace {

void RegisterEnums() {
    serialize::RegisterEnum<AudioGroup>(
        "AudioGroup", {{"Sound", AudioGroup::Sound}, {"Music", AudioGroup::Music}});
}

}  // namespace

// The strings are the names that scene files use, so renaming one breaks files already written
// with it.
PEEKARO_COMPONENT_TYPE(AudioSource, [](auto& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop)
        .Operation("Pause", &AudioSource::Pause)
        .Operation("UnPause", &AudioSource::UnPause);
});

}  // namespace peekaro

namespace peekaro {

void RegisterEngineAudio() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call that comes back here during registration returns at once.
    registered = true;
    RegisterEngineCore();
    RegisterEngineLog();
    RegisterEngineSerialize();
    // The enum goes ahead of the component, whose outputGroup field is of that type.
    RegisterEnums();
    RegisterAudioSourceComponent();
}

}  // namespace peekaro
