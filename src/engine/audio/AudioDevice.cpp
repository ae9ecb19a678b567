/*
 * Maps sounds onto SDL_mixer channels and hands out voices that stay valid only while their sound
 * holds the channel. _channels runs parallel to the mixer's channels by index, and each entry
 * keeps the clip, its volume and a ticket. Play takes a free channel, stores the entry, sets the
 * volume and starts the mixer; Stop, SetVolume and IsMixing first check the ticket through Owns.
 * With the null backend _channels stays empty, so no voice is ever owned.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

constexpr int kInitialChannels = 32;
// More overlapping one-shots than this means something is leaking sources.
constexpr int kMaxChannels = 256;
// Frames per mixing buffer: 23 ms at 44100 Hz, short enough for button clicks.
constexpr int kChunkFrames = 1024;

bool OpenMixer() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The final 0 permits no format change, so the mixer runs in exactly the clip format, which
  // AudioClip::Load tests for and Play relies on.
  if (Mix_OpenAudioDevice(AudioClip::kSampleRate, AUDIO_S16SYS, AudioClip::kChannels, kChunkFrames,
                          nullptr, 0) == 0) {
    return true;
  }
  // SDL picks its driver when the subsystem starts, so it has to be shut down before a later
  // attempt can use another one.
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

AudioDevice::AudioDevice(AudioBackend backend, std::string driverName, bool usedDummyFallback)
    : _backend(backend), _driverName(std::move(driverName)), _usedDummyFallback(usedDummyFallback) {
  if (_backend == AudioBackend::Sdl) {
    Mix_AllocateChannels(kInitialChannels);
    _channels.resize(kInitialChannels);
  }
}

std::unique_ptr<AudioDevice> AudioDevice::CreateNull() {
  return std::unique_ptr<AudioDevice>(new AudioDevice(AudioBackend::Null, "", false));
}

std::unique_ptr<AudioDevice> AudioDevice::OpenSdl() {
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0) {
    // SDL_mixer has one device per process; a second engine in the same process stays silent.
    LogWarn("audio: the mixer is already open; this engine plays no sound");
    return CreateNull();
  }
  bool usedDummyFallback = false;
  if (!OpenMixer()) {
    LogWarn("audio: cannot open a sound device ({}); using the dummy driver", SDL_GetError());
    // An environment variable beats a hint of normal priority, so override it.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    usedDummyFallback = true;
    if (!OpenMixer()) {
      LogWarn("audio: even the dummy driver fails ({}); sound is off", SDL_GetError());
      // Undone here because the destructor of a null device returns before its own reset.
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      return CreateNull();
    }
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  LogInfo("audio: mixing on the {} driver", driver != nullptr ? driver : "unknown");
  return std::unique_ptr<AudioDevice>(
      new AudioDevice(AudioBackend::Sdl, driver != nullptr ? driver : "", usedDummyFallback));
}

AudioDevice& AudioDevice::Install(Engine& engine, AudioBackendChoice choice) {
  // A device already installed wins, and choice is then ignored.
  if (AudioDevice* existing = engine.GetService<AudioDevice>()) return *existing;
  const bool useSdl = choice == AudioBackendChoice::Sdl ||
                      (choice == AudioBackendChoice::Auto && !engine.Settings().headless);
  return engine.AddService(useSdl ? OpenSdl() : CreateNull());
}

AudioDevice::~AudioDevice() {
  // A null device leaves the mixer alone, since another engine in the process may have it open.
  if (_backend != AudioBackend::Sdl) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (_usedDummyFallback) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  // The channels' clips are released after the mixer stopped reading them.
}

void AudioDevice::SetMasterGain(float gain) {
  _masterGain = std::clamp(gain, 0.0f, 1.0f);
  for (int i = 0; i < static_cast<int>(_channels.size()); ++i)
    ApplyVolume(i);
}

float AudioDevice::BusVolume(AudioBus bus) const {
  return bus == AudioBus::Music ? _musicVolume : _effectsVolume;
}

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
  (bus == AudioBus::Music ? _musicVolume : _effectsVolume) = std::clamp(volume, 0.0f, 1.0f);
  for (int i = 0; i < static_cast<int>(_channels.size()); ++i)
    ApplyVolume(i);
}

bool AudioDevice::Owns(const AudioVoice& voice) const {
  // Channels are reused but tickets are not: once channel 3 passes from ticket 5 to ticket 9, the
  // old voice no longer matches. Ticket 0 is rejected because free channels hold it.
  return voice.channel >= 0 && voice.channel < static_cast<int>(_channels.size()) &&
         voice.ticket != 0 && _channels[static_cast<size_t>(voice.channel)].ticket == voice.ticket;
}

int AudioDevice::FreeChannel() {
  for (int i = 0; i < static_cast<int>(_channels.size()); ++i) {
    // A one-shot that has ended keeps its ticket and clip until its channel is reused or stopped.
    if (_channels[static_cast<size_t>(i)].ticket == 0 || Mix_Playing(i) == 0) return i;
  }
  const int count = static_cast<int>(_channels.size());
  if (count >= kMaxChannels) return -1;
  // Grows from 32 to 64, 128 and 256. The first new channel has the old count as its index.
  const int grown = std::min(kMaxChannels, count * 2);
  Mix_AllocateChannels(grown);
  _channels.resize(static_cast<size_t>(grown));
  return count;
}

void AudioDevice::ApplyVolume(int channel) {
  const Channel& state = _channels[static_cast<size_t>(channel)];
  // Master 0.5, bus 1 and volume 0.8 give 0.4; times 128 that is 51.2, so the mixer gets 51. The
  // source volume is stored as given, and only this product is clamped.
  const float gain = std::clamp(_masterGain * BusVolume(state.bus) * state.volume, 0.0f, 1.0f);
  Mix_Volume(channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
}

AudioVoice AudioDevice::Play(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume,
                             AudioBus bus) {
  if (_backend != AudioBackend::Sdl || !clip || clip->FrameCount() == 0) return {};
  const int channel = FreeChannel();
  if (channel < 0) {
    LogWarn("audio: all {} channels busy; \"{}\" not played", kMaxChannels, clip->Name());
    return {};
  }
  // Halting locks out the mixer, so the previous clip may be released right after.
  Mix_HaltChannel(channel);
  // Taken after FreeChannel, whose resize would invalidate an earlier reference. The entry is
  // filled before playback, so the clip is held and the volume set when mixing begins.
  Channel& state = _channels[static_cast<size_t>(channel)];
  state = Channel{.ticket = _nextTicket++, .volume = volume, .bus = bus, .clip = clip};
  ApplyVolume(channel);
  if (Mix_PlayChannel(channel, clip->Chunk(), loop ? -1 : 0) < 0) {
    LogWarn("audio: cannot play \"{}\": {}", clip->Name(), Mix_GetError());
    state = Channel{};
    return {};
  }
  return {.channel = channel, .ticket = state.ticket};
}

void AudioDevice::Stop(const AudioVoice& voice) {
  if (!Owns(voice)) return;
  // Halted first, because clearing the entry may drop the last reference to the samples.
  Mix_HaltChannel(voice.channel);
  _channels[static_cast<size_t>(voice.channel)] = Channel{};
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume) {
  if (!Owns(voice)) return;
  _channels[static_cast<size_t>(voice.channel)].volume = volume;
  ApplyVolume(voice.channel);
}

bool AudioDevice::IsMixing(const AudioVoice& voice) const {
  return Owns(voice) && Mix_Playing(voice.channel) != 0;
}

}  // namespace qr
