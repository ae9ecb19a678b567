#pragma once

#include <memory>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class AudioClip;
class AudioSource;
class Engine;
class GameObject;

// Plays every sound of the game: the held sources (button clicks, the timer tick, the rising and
// falling competitor counter, the splash), one-shot effects on short-lived sources of their own,
// the menu music and the ambient loop of a stage. One instance for the whole run, kept across
// scene loads; a duplicate brought by a reloaded scene removes itself.
//
// The sources and clips are editor content: Install builds the standard set from the engine's
// SoundBank; tests may wire their own.
class SoundManager : public Component, public SingleInstance<SoundManager> {
 public:
  // Seconds from a splash request to the splash, and from the splash to the next one allowed.
  static constexpr float kSplashDelay = 0.5f;
  static constexpr float kSplashCooldown = 2.0f;

  // Creates the kept "SoundManager" object with its sources and the bank's clips (installing
  // the audio device and the bank when missing), and registers the match and menu sound
  // services that forward to it. Returns the running instance (an earlier one, if any).
  static SoundManager& Install(Engine& engine);

  Ref<AudioSource> generalButtonAS;
  Ref<AudioSource> generalButtonInsideCategoryAS;
  Ref<AudioSource> splashAS;
  Ref<AudioSource> timerStandOnAnswerAS;
  Ref<AudioSource> competitorsDecreaseAS;
  Ref<AudioSource> competitorsIncreaseAS;
  Ref<AudioSource> musicAudioSource;
  Ref<AudioSource> ambianceAudioSource;

  // Clips are shared with the bank and with the device channels that play them.
  std::shared_ptr<const AudioClip> menuClip;
  std::shared_ptr<const AudioClip> ambianceSeaLoop;
  std::shared_ptr<const AudioClip> ambianceLavaLoop;
  std::shared_ptr<const AudioClip> waterSplash;
  std::shared_ptr<const AudioClip> burnSplash;
  std::shared_ptr<const AudioClip> closeDoor;
  std::shared_ptr<const AudioClip> competitorsEnter;
  std::shared_ptr<const AudioClip> correctAnswer;
  std::shared_ptr<const AudioClip> evilLaugh;
  std::shared_ptr<const AudioClip> failSfx;
  std::shared_ptr<const AudioClip> openDoor;
  std::shared_ptr<const AudioClip> sharkBite;
  std::shared_ptr<const AudioClip> tapOnAnswer;
  std::shared_ptr<const AudioClip> endLevel;

  void Awake() override;
  // Applies the profile's sound setting and follows the publisher's game-music pauses.
  void Start() override;
  void OnDestroy() override;

  // Held sources, restarted from the beginning; splashes are delayed and rate-limited.
  void PlaySound(Enums::SoundType soundType);
  void StopSound(Enums::SoundType soundType);
  // One-shot effects, each on a new object "AudioSource_{n}" removed when its clip has played.
  // Only while the sound is on.
  void CreateSound(Enums::SoundType soundType);
  void PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes themeType);
  void PlayMusic(Enums::MusicType musicType);
  void StopMusic();
  void PlayAmbiance(Enums::SceneThemeTypes themeType);
  // Stops the ambient loop and leaves the music playing.
  void KeepOnlyMusic();
  // The player's sound setting: mutes every held source when false.
  void OnSoundButton(bool isSoundOn);
  // Silences (false) or brings back (true) the sound for an advertisement. Bringing it back
  // returns to the player's setting rather than forcing the sound on, so an ad never unmutes a
  // player who turned the sound off.
  void ToggleSounds(bool enable);

  [[nodiscard]] bool IsSoundOn() const { return _isSoundOn; }
  [[nodiscard]] int AudioSourceCount() const { return _audioSourceCount; }
  [[nodiscard]] bool IsSplashRunning() const { return _splashHandle.IsRunning(); }

 private:
  [[nodiscard]] Ref<AudioSource> HeldSource(Enums::SoundType soundType) const;
  [[nodiscard]] std::shared_ptr<const AudioClip> OneShotClip(Enums::SoundType soundType) const;
  [[nodiscard]] Sequence SplashDelay();
  [[nodiscard]] Sequence WaitForSound(Ref<GameObject> holder, Ref<AudioSource> source,
                                      std::shared_ptr<const AudioClip> clip, float delay);
  void ApplyMute(bool mute);
  void OnGameMusicPause(bool paused);

  SequenceHandle _splashHandle;
  int _audioSourceCount = 0;
  bool _isSoundOn = true;
  // What the player chose in the settings; an ad pause does not change it.
  bool _playerSoundOn = true;
  bool _isAdPaused = false;
  int _pauseListenerToken = -1;
};

}  // namespace qr
