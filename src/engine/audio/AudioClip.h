#pragma once
// A sound in memory: interleaved float samples in [-1, 1], mono or stereo, with a name.
// Clips are shared and never change once made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace peekaro {

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
  public:
    static constexpr int kDefaultFrequency = 44100;

    // Null (logged) for 0 or more than 2 channels, a frequency outside 8000..192000 Hz, or a
    // sample count that is not a whole number of frames. Samples outside [-1, 1] are clamped
    // and non-finite ones become 0.
    static AudioClipPtr Create(std::string name, int channels, int frequency,
                               std::vector<float> samples);
    static AudioClipPtr FromInt16(std::string name, int channels, int frequency,
                                  const int16_t* samples, size_t sampleCount);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    size_t frames() const { return samples_.size() / static_cast<size_t>(channels_); }
    double length() const { return static_cast<double>(frames()) / frequency_; }  // seconds
    const std::vector<float>& samples() const { return samples_; }
    float Peak() const;  // largest absolute sample

  private:
    AudioClip(std::string name, int channels, int frequency, std::vector<float> samples)
        : name_(std::move(name)),
          channels_(channels),
          frequency_(frequency),
          samples_(std::move(samples)) {}
    std::string name_;
    int channels_;
    int frequency_;
    std::vector<float> samples_;
};

}  // namespace peekaro
