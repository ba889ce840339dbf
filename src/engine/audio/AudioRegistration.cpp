// Scene-file names and fields of the audio components. A clip is written by its name:
// "clip": "chime".

#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/serialize/ComponentRegistry.h"

namespace peekaro::serialize {

// Lets a clip field be saved as the clip's name and loaded by looking that name up in AudioClips,
// so only clips findable there can be loaded again.
template <>
struct FieldCodec<AudioClipPtr> {
    static bool Read(const Json& j, AudioClipPtr& out, LoadContext&, std::string& expected) {
        if (j.is_null()) {
            out = nullptr;
            return true;
        }
        // A string that names no clip falls through to the same message as a value of the wrong
        // type; out keeps its old value.
        if (j.is_string()) {
            if (AudioClipPtr clip = AudioClips::Get(j.get_ref<const std::string&>())) {
                out = std::move(clip);
                return true;
            }
        }
        expected =
            "the name of a sound (click, pop, chime, whoosh, buzz, fanfare, coin, unlock, "
            "tick, theme or a registered clip)";
        return false;
    }
    static Json Write(const AudioClipPtr& clip, SaveContext&) {
        return clip ? Json(clip->name()) : Json(nullptr);
    }
};

}  // namespace peekaro::serialize

namespace peekaro {
namespace {

// The constant exists only so that its initialiser registers the enum names during static
// initialisation.
[[maybe_unused]] const bool kGroupRegistered = [] {
    serialize::RegisterEnum<AudioGroup>(
        "AudioGroup", {{"Sound", AudioGroup::Sound}, {"Music", AudioGroup::Music}});
    return true;
}();

}  // namespace

// The strings are the keys used in scene files, so changing one breaks files already saved. The
// clip goes through the codec above and outputGroup through the enum names.
PEEKARO_REGISTER_COMPONENT(AudioSource, [](auto& t) {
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
