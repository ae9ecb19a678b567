/*
 * Keeps its own record of playback, a flag and a start time, and mirrors it to a device voice when
 * an audio service exists. Play, Stop and the setters for mute and volume update the voice; the
 * queries read only the record, the clip and game time.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"

namespace qr {

AudioDevice* AudioSource::Device() const {
  return GetEngine().GetService<AudioDevice>();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == _clip) return;
  Stop();
  _clip = std::move(clip);
}

void AudioSource::Play() {
  // Stopping first keeps a restart from leaving the old voice sounding, and leaves the source
  // stopped if the clip is missing or empty.
  Stop();
  if (!_clip || _clip->FrameCount() == 0) return;
  _playing = true;
  _startTime = GetTime().GameTimeExact();
  if (AudioDevice* device = Device()) _voice = device->Play(_clip, _loop, EffectiveVolume(), _bus);
}

void AudioSource::Stop() {
  if (!_playing) return;
  _playing = false;
  if (AudioDevice* device = Device()) device->Stop(_voice);
  _voice = {};
}

bool AudioSource::IsPlaying() const {
  if (!_playing || !_clip) return false;
  if (_loop) return true;
  // The flag stays set when a one-shot runs out, so its end is worked out from elapsed time.
  return GetTime().GameTimeExact() - _startTime < static_cast<double>(_clip->Length());
}

float AudioSource::PlaybackTime() const {
  if (!IsPlaying()) return 0.0f;
  const double elapsed = GetTime().GameTimeExact() - _startTime;
  return static_cast<float>(std::fmod(elapsed, static_cast<double>(_clip->Length())));
}

float AudioSource::ClipLength() const {
  return _clip ? _clip->Length() : 0.0f;
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  if (_playing) {
    if (AudioDevice* device = Device()) device->SetVolume(_voice, EffectiveVolume());
  }
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  if (_playing) {
    if (AudioDevice* device = Device()) device->SetVolume(_voice, EffectiveVolume());
  }
}

}  // namespace qr
