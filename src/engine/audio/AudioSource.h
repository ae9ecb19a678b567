#pragma once

#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace qr {

class AudioClip;

// Plays one clip at a time from its object. The playing state follows game time, whatever the
// backend: a clip of 2 s played at game time t plays in every frame before t + 2, and a looping
// clip plays until stopped. So a headless run (null backend) and a run with sound agree.
// Without an AudioDevice service the source behaves as on the null backend. Disabling the
// source or its object stops it.
class AudioSource : public Component {
 public:
  [[nodiscard]] const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
  // Changing the clip stops what plays.
  void SetClip(std::shared_ptr<const AudioClip> clip);

  // Starts the clip from its beginning (restarts it when playing). Nothing without a clip.
  void Play();
  void Stop();
  [[nodiscard]] bool IsPlaying() const;
  // Seconds into the clip (wrapped for a loop); 0 when not playing.
  [[nodiscard]] float PlaybackTime() const;
  // Seconds; 0 without a clip.
  [[nodiscard]] float ClipLength() const;

  [[nodiscard]] bool Loop() const { return _loop; }
  // Takes effect at the next Play.
  void SetLoop(bool loop) { _loop = loop; }
  // A muted source keeps playing silently.
  [[nodiscard]] bool Mute() const { return _mute; }
  void SetMute(bool mute);
  // 0..1.
  [[nodiscard]] float Volume() const { return _volume; }
  void SetVolume(float volume);
  // Music and ambient loops go on the music bus; takes effect at the next Play.
  [[nodiscard]] AudioBus Bus() const { return _bus; }
  void SetBus(AudioBus bus) { _bus = bus; }

  void OnDisable() override { Stop(); }

 private:
  [[nodiscard]] AudioDevice* Device() const;
  [[nodiscard]] float EffectiveVolume() const { return _mute ? 0.0f : _volume; }

  std::shared_ptr<const AudioClip> _clip;
  bool _loop = false;
  bool _mute = false;
  float _volume = 1.0f;
  AudioBus _bus = AudioBus::Effects;

  bool _playing = false;
  double _startTime = 0.0;  // game time of the last Play
  AudioVoice _voice;
};

}  // namespace qr
