#pragma once
// The mixer of the current engine: two output groups, "Sound" and "Music", whose volumes are
// exposed parameters in decibels.
//
//   AudioMixer::Get().SetFloat("Music", -80.0f);   // silent
//
// Gain is 10^(dB/20). -80 dB and below is silence; above 0 dB the gain stays at 1 (unity),
// so a group set to +20 dB plays at full volume and never clips. GetFloat returns the value
// that was set.

#include <array>
#include <string_view>

namespace peekaro {

enum class AudioGroup { Sound = 0, Music = 1 };

class AudioMixer {
  public:
    static constexpr float kSilentDecibels = -80.0f;

    // The mixer of the current engine's audio system.
    static AudioMixer& Get();

    // False (logged) for a name other than "Sound" or "Music", or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    bool GetFloat(std::string_view name, float& decibels) const;

    float decibels(AudioGroup group) const { return decibels_[Index(group)]; }
    float gain(AudioGroup group) const { return DecibelsToGain(decibels(group)); }

    static float DecibelsToGain(float decibels);
    static const char* GroupName(AudioGroup group);
    // False for an unknown name.
    static bool GroupByName(std::string_view name, AudioGroup& out);

    // Told of every change (the audio system passes it on to the device).
    using ChangeFn = void (*)(void* context, AudioGroup group, float gain);
    void SetChangeListener(ChangeFn fn, void* context) {
        onChange_ = fn;
        context_ = context;
    }

  private:
    static size_t Index(AudioGroup g) { return static_cast<size_t>(g); }
    std::array<float, 2> decibels_{0.0f, 0.0f};
    ChangeFn onChange_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace peekaro
