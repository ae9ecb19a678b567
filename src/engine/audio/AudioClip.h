#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"

struct Mix_Chunk;

namespace qr {

// A sound held in memory in the one format the audio device plays: signed 16-bit mono at
// kSampleRate frames per second. Every sound of the game is mono (nothing pans), and a mono
// device is copied to both speakers by SDL, so stereo clips would hold each sample twice. Immutable
// once made. Clips are passed around as std::shared_ptr<const AudioClip>: a bank, several sources
// and the device's playing channels hold the same clip, and the last of them to let go frees it,
// so a channel never reads freed samples.
class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 1;

  // `interleaved` holds kChannels samples per frame.
  AudioClip(std::string name, std::vector<int16_t> interleaved);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Mono samples in -1..1 (clamped) at kSampleRate.
  [[nodiscard]] static std::shared_ptr<const AudioClip> FromMono(std::string name,
                                                                 std::span<const float> mono);
  // Mono 16-bit samples at `sampleRate` frames per second (a speech synthesiser's output),
  // resampled to kSampleRate by linear interpolation.
  [[nodiscard]] static std::shared_ptr<const AudioClip> FromMono16(std::string name,
                                                                   std::span<const int16_t> mono,
                                                                   int sampleRate);
  // A plain sine tone with short fades, `amplitude` 0..1 of full scale.
  [[nodiscard]] static std::shared_ptr<const AudioClip> Tone(std::string name, float frequencyHz,
                                                             float seconds, float amplitude = 0.5f);
  // Reads a WAV file (any format SDL reads) or, while the audio device is open, any file
  // SDL_mixer decodes (OGG too). The error names the file and the reason.
  [[nodiscard]] static Result<std::shared_ptr<const AudioClip>> Load(
      const std::filesystem::path& path);

  [[nodiscard]] const std::string& Name() const { return _name; }
  // Seconds.
  [[nodiscard]] float Length() const {
    return static_cast<float>(FrameCount()) / static_cast<float>(kSampleRate);
  }
  [[nodiscard]] size_t FrameCount() const { return _samples.size() / kChannels; }
  [[nodiscard]] std::span<const int16_t> Samples() const { return _samples; }
  // The largest absolute sample, 0..32767.
  [[nodiscard]] int Peak() const;
  // Root mean square of every sample, 0..1 of full scale; 0 for an empty clip.
  [[nodiscard]] float Rms() const;

  // Writes the clip as a 16-bit mono PCM WAV file at kSampleRate. The error names the file.
  [[nodiscard]] Status WriteWav(const std::filesystem::path& path) const;

  // For the device: SDL_mixer's view of the samples (it points into this clip, it owns nothing).
  [[nodiscard]] Mix_Chunk* Chunk() const { return _chunk.get(); }

 private:
  struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const;
  };

  std::string _name;
  std::vector<int16_t> _samples;
  std::unique_ptr<Mix_Chunk, ChunkDeleter> _chunk;
};

}  // namespace qr
