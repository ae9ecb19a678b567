/*
 * Synthesises and edits mono sound in a float buffer. The Add methods walk through time one sample
 * at a time, shape an oscillator, filtered noise or weighted harmonics with a shared envelope, and
 * add the result to what is there. Filters, echo and the loop makers then rework the whole buffer
 * in place. Sums are not limited on the way, so a closing Normalise sets the peak before ToClip
 * hands the samples on.
 */
#include "engine/audio/SampleBuffer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio/AudioClip.h"

namespace qr {

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Harmonics summed for the square and saw shapes: bright enough, never near aliasing for the
// pitches the bank uses.
constexpr int kHarmonics = 8;

// The smaller of the attack and release ramps, times the decay. With seconds 0.2 and release 0.02,
// t = 0.19 gives 0.01 / 0.02 = 0.5 before the decay.
float Envelope(float t, float seconds, float attack, float release, float decayPerSecond) {
  float level = 1.0f;
  if (attack > 0.0f && t < attack) level = t / attack;
  const float untilEnd = seconds - t;
  if (release > 0.0f && untilEnd < release) level = std::min(level, untilEnd / release);
  if (decayPerSecond > 0.0f) level *= std::exp(-decayPerSecond * t);
  return std::max(0.0f, level);
}

float Shape(Waveform waveform, float phase) {
  switch (waveform) {
    case Waveform::Sine:
      return std::sin(phase);
    case Waveform::Triangle: {
      const float x = std::fmod(phase / kTwoPi, 1.0f);
      // Falls from 1 at the start of a turn to -1 at its middle and climbs back. The wave begins
      // at its peak, so the attack has to hide the jump from silence.
      return 4.0f * std::abs(x - 0.5f) - 1.0f;
    }
    case Waveform::Square: {
      float sum = 0.0f;
      // Odd k up to 15, which makes kHarmonics terms; the 1/k weights come from the Fourier series
      // of a square wave.
      for (int k = 1; k <= 2 * kHarmonics; k += 2)
        sum += std::sin(phase * k) / k;
      return sum * (4.0f / std::numbers::pi_v<float>)*0.8f;
    }
    case Waveform::Saw: {
      float sum = 0.0f;
      for (int k = 1; k <= kHarmonics; ++k)
        sum += std::sin(phase * k) / k;
      return sum * 0.6f;
    }
  }
  return 0.0f;
}

// Exponential glide from a to b over `seconds`, at time t.
float Glide(float a, float b, float t, float seconds) {
  // Without a usable target the value stays at a. Otherwise equal times give equal ratios: 1400 to
  // 900 Hz passes about 1122 Hz halfway, not 1150.
  if (b <= 0.0f || seconds <= 0.0f) return a;
  return a * std::pow(b / a, std::clamp(t / seconds, 0.0f, 1.0f));
}

// The share of the gap to its input that a one-pole filter closes per sample: 0 at 0 Hz, nearing 1
// as the cutoff rises.
float OnePoleCoefficient(float hz) {
  return 1.0f - std::exp(-kTwoPi * hz / kRate);
}

}  // namespace

SampleBuffer::SampleBuffer(float seconds)
    : _samples(static_cast<size_t>(std::max(0.0f, seconds) * kRate), 0.0f) {}

float SampleBuffer::Seconds() const {
  return static_cast<float>(_samples.size()) / kRate;
}

size_t SampleBuffer::IndexAt(float seconds) const {
  // Negative times count as zero, and a fraction of a sample is cut off.
  return static_cast<size_t>(std::max(0.0f, seconds) * kRate);
}

void SampleBuffer::AddTone(float at, const ToneSpec& tone) {
  const size_t begin = IndexAt(at);
  const size_t count = IndexAt(tone.seconds);
  float phase = 0.0f;
  for (size_t i = 0; i < count && begin + i < _samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    float hz = Glide(tone.startHz, tone.endHz, t, tone.seconds);
    if (tone.vibratoDepth > 0.0f) {
      hz *= 1.0f + tone.vibratoDepth * std::sin(kTwoPi * tone.vibratoHz * t);
    }
    // Summing the phase step by step lets glide and vibrato bend the pitch without a jump in the
    // wave. Wrapping after 64 whole turns keeps the float precise and the integer harmonics in
    // step.
    phase = std::fmod(phase + kTwoPi * hz / kRate, kTwoPi * 64.0f);
    _samples[begin + i] +=
        tone.amplitude * Envelope(t, tone.seconds, tone.attack, tone.release, tone.decayPerSecond) *
        Shape(tone.waveform, phase);
  }
}

void SampleBuffer::AddNoise(float at, const NoiseSpec& noise) {
  const size_t begin = IndexAt(at);
  const size_t count = IndexAt(noise.seconds);
  // A zero state would stay zero through the shifts and xors, so seed 0 gets a fixed non-zero one.
  uint32_t state = noise.seed == 0 ? 0x9E3779B9u : noise.seed;
  float low = 0.0f;
  float highState = 0.0f;
  const float highCoefficient = noise.highPassHz > 0.0f ? OnePoleCoefficient(noise.highPassHz) : 0;
  for (size_t i = 0; i < count && begin + i < _samples.size(); ++i) {
    // xorshift32: repeatable noise that leaves the game's random generator alone.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 gives 0..2, so the result is centred on zero.
    const float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
    const float t = static_cast<float>(i) / kRate;
    const float cutoff = Glide(noise.lowPassStartHz, noise.lowPassEndHz, t, noise.seconds);
    low += OnePoleCoefficient(cutoff) * (white - low);
    float value = low;
    if (noise.highPassHz > 0.0f) {
      // The high-pass tracks the slow part of the signal and takes it away.
      highState += highCoefficient * (value - highState);
      value -= highState;
    }
    _samples[begin + i] +=
        noise.amplitude *
        Envelope(t, noise.seconds, noise.attack, noise.release, noise.decayPerSecond) * value;
  }
}

void SampleBuffer::AddVowel(float at, const VowelSpec& vowel) {
  const size_t begin = IndexAt(at);
  const size_t count = IndexAt(vowel.seconds);
  constexpr float kWeights[3] = {1.0f, 0.7f, 0.25f};
  constexpr float kBandwidth = 160.0f;
  float phase = 0.0f;
  for (size_t i = 0; i < count && begin + i < _samples.size(); ++i) {
    const float t = static_cast<float>(i) / kRate;
    const float f0 = Glide(vowel.startHz, vowel.endHz, t, vowel.seconds);
    phase = std::fmod(phase + kTwoPi * f0 / kRate, kTwoPi);
    float sum = 0.0f;
    // The number of harmonics follows the pitch: at 140 Hz the last k is 24, since 25 * 140 is not
    // below 3500.
    for (int k = 1; static_cast<float>(k) * f0 < 3500.0f; ++k) {
      const float hz = static_cast<float>(k) * f0;
      float weight = 0.0f;
      for (int f = 0; f < 3; ++f) {
        // A bell curve around the formant: a harmonic 160 Hz away gets exp(-1), about 0.37, of
        // that formant's weight.
        const float distance = (hz - vowel.formants[f]) / kBandwidth;
        weight += kWeights[f] * std::exp(-distance * distance);
      }
      sum += weight * std::sin(phase * static_cast<float>(k));
    }
    _samples[begin + i] +=
        vowel.amplitude * Envelope(t, vowel.seconds, vowel.attack, vowel.release, 0.0f) * sum;
  }
}

void SampleBuffer::Mix(const SampleBuffer& other, float at, float gain) {
  const size_t begin = IndexAt(at);
  for (size_t i = 0; i < other.Size() && begin + i < _samples.size(); ++i) {
    _samples[begin + i] += gain * other._samples[i];
  }
}

void SampleBuffer::LowPass(float hz) {
  const float a = OnePoleCoefficient(hz);
  float state = 0.0f;
  for (float& sample : _samples) {
    state += a * (sample - state);
    sample = state;
  }
}

void SampleBuffer::HighPass(float hz) {
  const float a = OnePoleCoefficient(hz);
  float state = 0.0f;
  for (float& sample : _samples) {
    state += a * (sample - state);
    sample -= state;
  }
}

void SampleBuffer::AddEcho(float delay, float feedback, int repeats) {
  // At least one sample, or the repeats would land on the sound itself.
  const size_t offset = std::max<size_t>(1, IndexAt(delay));
  // Repeats read from a copy, since the buffer already holds earlier echoes and they would be
  // echoed again. Feedback 0.25 gives gains of 0.25, 0.0625 and 0.015625.
  const std::vector<float> dry = _samples;
  float gain = feedback;
  for (int r = 1; r <= repeats; ++r, gain *= feedback) {
    const size_t shift = offset * static_cast<size_t>(r);
    for (size_t i = shift; i < _samples.size(); ++i)
      _samples[i] += gain * dry[i - shift];
  }
}

void SampleBuffer::Normalise(float peak) {
  float largest = 0.0f;
  for (const float sample : _samples)
    largest = std::max(largest, std::abs(sample));
  // Silence has no peak to scale from and would divide by zero.
  if (largest <= 0.0f) return;
  const float scale = std::clamp(peak, 0.0f, 1.0f) / largest;
  for (float& sample : _samples)
    sample *= scale;
}

void SampleBuffer::FoldTail(float loopSeconds) {
  const size_t loop = IndexAt(loopSeconds);
  if (loop == 0 || loop >= _samples.size()) return;
  // The modulo lets a tail longer than the loop wrap round more than once. Writes stay below loop,
  // so the tail still to be read is unchanged.
  for (size_t i = loop; i < _samples.size(); ++i)
    _samples[(i - loop) % loop] += _samples[i];
  _samples.resize(loop);
}

void SampleBuffer::CrossfadeLoop(float loopSeconds) {
  const size_t loop = IndexAt(loopSeconds);
  if (loop == 0 || loop >= _samples.size()) return;
  // The new start opens almost wholly as the samples that followed the cut, so playback runs from
  // index loop - 1 into its natural continuation. The fade spans the whole excess, up to one loop.
  const size_t fade = std::min(loop, _samples.size() - loop);
  for (size_t i = 0; i < fade; ++i) {
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(fade);
    // Equal power: uncorrelated noise keeps its loudness through the seam.
    _samples[i] = _samples[i] * std::sqrt(x) + _samples[loop + i] * std::sqrt(1.0f - x);
  }
  _samples.resize(loop);
}

std::shared_ptr<const AudioClip> SampleBuffer::ToClip(std::string name) const {
  return AudioClip::FromMono(std::move(name), _samples);
}

}  // namespace qr
