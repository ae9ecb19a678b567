#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineService.h"

namespace qr {

class AudioClip;
class Engine;

// What the sounds go to. Null plays nothing (sources still keep their playing state on game
// time); Sdl mixes through SDL_mixer into a sound card, or SDL's dummy or disk drivers.
enum class AudioBackend { Null, Sdl };

// How to choose the backend: Auto is Null for a headless engine and Sdl otherwise.
enum class AudioBackendChoice { Auto, Null, Sdl };

// Mix groups, each with its own volume: music and ambient loops apart from effects.
enum class AudioBus { Effects, Music };

// One sound a source started on the device. Empty for the null backend.
struct AudioVoice {
  int channel = -1;
  uint64_t ticket = 0;
};

// The engine's sound output. Opening never fails: without a sound device it falls back to SDL's
// dummy driver, and if SDL's audio cannot start at all, to the null backend.
//
// Headroom: SDL_mixer adds channels and clips the sum hard, so every channel plays at
// MasterGain() (0.5 by default) times its bus and source volumes, and the bank's clips peak at
// about half of full scale: four effects at full volume can overlap before the sum clips.
class AudioDevice : public EngineService {
 public:
  static constexpr float kDefaultMasterGain = 0.5f;

  // Opens SDL_mixer at 44100 Hz, 16-bit mono (SDL converts to what the card wants). With no
  // device: quits SDL's audio, forces the "dummy" driver, and opens again.
  [[nodiscard]] static std::unique_ptr<AudioDevice> OpenSdl();
  [[nodiscard]] static std::unique_ptr<AudioDevice> CreateNull();
  // Adds the device to `engine` (if it has none) and returns it.
  static AudioDevice& Install(Engine& engine, AudioBackendChoice choice = AudioBackendChoice::Auto);

  ~AudioDevice() override;

  [[nodiscard]] AudioBackend Backend() const { return _backend; }
  // SDL's audio driver ("pulseaudio", "alsa", "dummy", "disk"); empty for the null backend.
  [[nodiscard]] const std::string& DriverName() const { return _driverName; }
  // True when the device was opened on the dummy driver because the first open failed.
  [[nodiscard]] bool UsedDummyFallback() const { return _usedDummyFallback; }

  [[nodiscard]] float MasterGain() const { return _masterGain; }
  void SetMasterGain(float gain);
  [[nodiscard]] float BusVolume(AudioBus bus) const;
  void SetBusVolume(AudioBus bus, float volume);

  // For AudioSource. Starts `clip` from its beginning at `volume` (0..1, before bus and master
  // gain); loops until stopped when `loop`.
  [[nodiscard]] AudioVoice Play(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                float volume, AudioBus bus);
  void Stop(const AudioVoice& voice);
  void SetVolume(const AudioVoice& voice, float volume);
  // The mixer still plays the voice (real time, not game time).
  [[nodiscard]] bool IsMixing(const AudioVoice& voice) const;

 private:
  struct Channel {
    uint64_t ticket = 0;  // 0: free
    float volume = 1.0f;
    AudioBus bus = AudioBus::Effects;
    // Keeps the samples alive while the mixer may read them.
    std::shared_ptr<const AudioClip> clip;
  };

  AudioDevice(AudioBackend backend, std::string driverName, bool usedDummyFallback);
  [[nodiscard]] bool Owns(const AudioVoice& voice) const;
  [[nodiscard]] int FreeChannel();
  void ApplyVolume(int channel);

  AudioBackend _backend;
  std::string _driverName;
  bool _usedDummyFallback;
  float _masterGain = kDefaultMasterGain;
  float _effectsVolume = 1.0f;
  float _musicVolume = 1.0f;
  std::vector<Channel> _channels;
  uint64_t _nextTicket = 1;
};

}  // namespace qr
