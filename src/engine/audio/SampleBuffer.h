#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace qr {

class AudioClip;

enum class Waveform { Sine, Triangle, Square, Saw };

// One note: a frequency that glides exponentially from startHz to endHz, an envelope of a linear
// attack, a sustain and a linear release, times an exponential decay (for plucks and bells).
struct ToneSpec {
  float startHz = 440.0f;
  float endHz = 0.0f;  // 0: no glide
  float seconds = 0.2f;
  float amplitude = 0.5f;
  float attack = 0.005f;
  float release = 0.02f;
  float decayPerSecond = 0.0f;  // amplitude falls as exp(-decayPerSecond * t)
  Waveform waveform = Waveform::Sine;
  float vibratoHz = 0.0f;
  float vibratoDepth = 0.0f;  // fraction of the frequency
};

// A burst of noise through a low-pass whose cutoff glides, then an optional high-pass.
struct NoiseSpec {
  float seconds = 0.2f;
  float amplitude = 0.5f;
  float lowPassStartHz = 8000.0f;
  float lowPassEndHz = 0.0f;  // 0: no glide
  float highPassHz = 0.0f;    // 0: none
  float attack = 0.005f;
  float release = 0.05f;
  float decayPerSecond = 0.0f;
  uint32_t seed = 1;
};

// A vowel sung on a gliding pitch: harmonics of f0 weighted by resonances at the formants (F1,
// F2, F3 of an open "a" by default). Rough, but reads as a voice.
struct VowelSpec {
  float seconds = 0.2f;
  float startHz = 140.0f;
  float endHz = 0.0f;
  float amplitude = 0.5f;
  float attack = 0.02f;
  float release = 0.06f;
  float formants[3] = {750.0f, 1150.0f, 2500.0f};
};

// Mono float samples at the clip rate, for building sounds in code. Everything adds into the
// buffer at a start time in seconds; samples past the end are dropped (the buffer never grows).
class SampleBuffer {
 public:
  explicit SampleBuffer(float seconds);

  [[nodiscard]] size_t Size() const { return _samples.size(); }
  [[nodiscard]] float Seconds() const;
  [[nodiscard]] std::span<float> Samples() { return _samples; }
  [[nodiscard]] std::span<const float> Samples() const { return _samples; }

  void AddTone(float at, const ToneSpec& tone);
  void AddNoise(float at, const NoiseSpec& noise);
  void AddVowel(float at, const VowelSpec& vowel);
  void Mix(const SampleBuffer& other, float at, float gain = 1.0f);

  void LowPass(float hz);
  void HighPass(float hz);
  // A feedback echo: each repeat `delay` seconds later and `feedback` times quieter.
  void AddEcho(float delay, float feedback, int repeats = 4);
  // Scales so the largest absolute sample is `peak` (0..1). A silent buffer stays silent.
  void Normalise(float peak);

  // Loop making. FoldTail adds everything past `loopSeconds` onto the start and cuts there: exact
  // for music whose notes ring over the loop point. CrossfadeLoop blends the part past
  // `loopSeconds` into the start with equal power and cuts there: for noise beds.
  void FoldTail(float loopSeconds);
  void CrossfadeLoop(float loopSeconds);

  [[nodiscard]] std::shared_ptr<const AudioClip> ToClip(std::string name) const;

 private:
  [[nodiscard]] size_t IndexAt(float seconds) const;

  std::vector<float> _samples;
};

}  // namespace qr
