#pragma once
// The stored sound, music and vibration switches as the rest of the game applies them: the
// mixer groups "Sound" and "Music" at +20 dB when on and -80 dB (silence) when off, and the
// device vibrating only while "IsVibrationOn" is set.

namespace peekaro {

class SoundSettings {
  public:
    static constexpr float kOnDecibels = 20.0f;
    static constexpr float kOffDecibels = -80.0f;

    static float DecibelsFor(bool on) { return on ? kOnDecibels : kOffDecibels; }
    // Sets both mixer groups from "IsSoundOn" and "IsMusicOn".
    static void ApplyStoredVolumes();
    static void ApplySound(bool on);
    static void ApplyMusic(bool on);
    // Vibrates the device for the default time when "IsVibrationOn" is set; returns whether it
    // did.
    static bool VibrateIfAllowed();
};

}  // namespace peekaro
