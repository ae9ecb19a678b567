/*
 * Plays the game's sounds through two kinds of audio source. Held sounds, splashes, music and
 * ambience use permanent sources that Install creates as children of one object; one-shot effects
 * get a temporary child that a coroutine destroys after playing. Game code reaches the manager
 * through the two small adapter services, which look up the running instance on each call. The
 * player's sound switch and the advertisement pause are combined into one flag that mutes the
 * permanent sources and blocks new one-shots.
 */
#include "services/SoundManager.h"

#include <string>
#include <string_view>

#include "data/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Strings.h"
#include "engine/sequence/Wait.h"
#include "services/MatchSounds.h"
#include "services/MenuSounds.h"
#include "services/PublisherServices.h"

namespace qr {

namespace {

using SoundType = Enums::SoundType;

// The match's and the menus' sound requests, forwarded to the running SoundManager; skipped
// while there is none (before Install, or after the kept object is gone).
class MatchSoundsOfSoundManager : public MatchSounds {
 public:
  void PlaySound(SoundType sound) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(sound);
  }
  void StopSound(SoundType sound) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->StopSound(sound);
  }
  void CreateSound(SoundType sound) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->CreateSound(sound);
  }
};

class MenuSoundsOfSoundManager : public MenuSounds {
 public:
  void PlaySound(SoundType sound) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlaySound(sound);
  }
  void PlayMusic(Enums::MusicType music) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->PlayMusic(music);
  }
  void StopMusic() override {
    if (SoundManager* manager = SoundManager::Instance()) manager->StopMusic();
  }
  void KeepOnlyMusic() override {
    if (SoundManager* manager = SoundManager::Instance()) manager->KeepOnlyMusic();
  }
  void OnSoundButton(bool isSoundOn) override {
    if (SoundManager* manager = SoundManager::Instance()) manager->OnSoundButton(isSoundOn);
  }
};

// Gives the source its own child object under the parent, so it lives and dies with it. A null
// clip is allowed and leaves the source without one until a later SetClip.
Ref<AudioSource> AddSource(GameObject& parent, std::string name,
                           std::shared_ptr<const AudioClip> clip, AudioBus bus, bool loop) {
  GameObject& object = parent.GetScene().CreateGameObject(std::move(name), &parent.transform());
  auto& source = object.AddComponent<AudioSource>();
  source.SetBus(bus);
  source.SetLoop(loop);
  if (clip) source.SetClip(std::move(clip));
  return Ref<AudioSource>(source);
}

// Must list the same types as HeldSource. A type named only here would get an empty source and
// stay silent; one named only there would not be looked up by PlaySound or StopSound.
bool IsHeldSound(SoundType type) {
  switch (type) {
    case SoundType::GeneralButton:
    case SoundType::GeneralButtonInsideCategory:
    case SoundType::TimerStandOnAnswer:
    case SoundType::CompetitorsDecrease:
    case SoundType::CompetitorsIncrease:
      return true;
    default:
      return false;
  }
}

// Seconds between the request of a one-shot effect and its start: the shark bites once it has
// reached its prey, the laugh comes after the doors have opened.
float OneShotDelay(SoundType type) {
  switch (type) {
    case SoundType::SharkBite:
      return 0.5f;
    case SoundType::EvilLaugh:
      return 2.0f;
    default:
      return 0.0f;
  }
}

}  // namespace

// May be called repeatedly: each part is added only if absent, so an application's own MatchSounds
// or MenuSounds stays in place. The adapters hold no pointer to the manager, which is why they can
// be registered before it exists.
SoundManager& SoundManager::Install(Engine& engine) {
  if (!engine.GetService<MatchSounds>())
    engine.AddService<MatchSounds>(std::make_unique<MatchSoundsOfSoundManager>());
  if (!engine.GetService<MenuSounds>())
    engine.AddService<MenuSounds>(std::make_unique<MenuSoundsOfSoundManager>());
  // Returns before the audio device, the bank and the sources are set up, so a later call does not
  // build a second set.
  if (SoundManager* running = Instance()) return *running;

  AudioDevice::Install(engine);
  SoundBank& bank = SoundBank::Install(engine);
  GameObject& object = engine.Scenes().ActiveScene().CreateGameObject("SoundManager");
  // Clips are looked up by the enum member's name, so renaming a SoundType member also changes
  // which bank entry is requested.
  const auto clip = [&bank](SoundType type) { return bank.Get(EnumName(type)); };
  SoundManager& manager = object.AddComponent<SoundManager>();
  manager.generalButtonAS =
      AddSource(object, "GeneralButton", clip(SoundType::GeneralButton), AudioBus::Effects, false);
  manager.generalButtonInsideCategoryAS =
      AddSource(object, "GeneralButtonInsideCategory", clip(SoundType::GeneralButtonInsideCategory),
                AudioBus::Effects, false);
  // Water and lava splashes share this source; PlaySound sets the clip for each accepted request.
  manager.splashAS = AddSource(object, "Splash", nullptr, AudioBus::Effects, false);
  manager.timerStandOnAnswerAS = AddSource(
      object, "TimerStandOnAnswer", clip(SoundType::TimerStandOnAnswer), AudioBus::Effects, false);
  manager.competitorsDecreaseAS =
      AddSource(object, "CompetitorsDecrease", clip(SoundType::CompetitorsDecrease),
                AudioBus::Effects, false);
  manager.competitorsIncreaseAS =
      AddSource(object, "CompetitorsIncrease", clip(SoundType::CompetitorsIncrease),
                AudioBus::Effects, false);
  // Both looping sources start without a clip and share the music bus; PlayMusic and PlayAmbiance
  // supply the clips.
  manager.musicAudioSource = AddSource(object, "Music", nullptr, AudioBus::Music, true);
  manager.ambianceAudioSource = AddSource(object, "Ambiance", nullptr, AudioBus::Music, true);
  manager.menuClip = bank.Get("Menu");
  manager.ambianceSeaLoop = bank.Get("AmbianceSeaLoop");
  manager.ambianceLavaLoop = bank.Get("AmbianceLavaLoop");
  manager.waterSplash = clip(SoundType::WaterSplash);
  manager.burnSplash = clip(SoundType::BurnSplash);
  manager.closeDoor = clip(SoundType::CloseDoor);
  manager.competitorsEnter = clip(SoundType::CompetitorsEnter);
  manager.correctAnswer = clip(SoundType::CorrectAnswer);
  manager.evilLaugh = clip(SoundType::EvilLaugh);
  manager.failSfx = clip(SoundType::FailSfx);
  manager.openDoor = clip(SoundType::OpenDoor);
  manager.sharkBite = clip(SoundType::SharkBite);
  manager.tapOnAnswer = clip(SoundType::TapOnAnswer);
  manager.endLevel = clip(SoundType::EndLevel);
  return manager;
}

void SoundManager::Awake() {
  if (!ClaimInstance(*this)) return;
}

void SoundManager::Start() {
  // An object that did not win the instance claim must neither apply the profile nor subscribe to
  // pauses.
  if (Instance() != this) return;
  if (const GameManager* profile = GameManager::Instance())
    OnSoundButton(profile->GetisSoundActive());
  if (auto* services = GetEngine().GetService<PublisherServices>()) {
    // The listener is held by a service that may outlive this component. The captured life token
    // is checked before this is touched, so a late call does nothing.
    _pauseListenerToken =
        services->AddGameMusicPauseListener([life = LifeToken(), this](bool paused) {
          if (life->alive) OnGameMusicPause(paused);
        });
  }
}

void SoundManager::OnDestroy() {
  // A negative token means no subscription was made. Resetting it below keeps a second call from
  // removing anything.
  if (_pauseListenerToken < 0) return;
  if (auto* services = GetEngine().GetService<PublisherServices>())
    services->RemoveGameMusicPauseListener(_pauseListenerToken);
  _pauseListenerToken = -1;
}

Ref<AudioSource> SoundManager::HeldSource(SoundType soundType) const {
  switch (soundType) {
    case SoundType::GeneralButton:
      return generalButtonAS;
    case SoundType::GeneralButtonInsideCategory:
      return generalButtonInsideCategoryAS;
    case SoundType::TimerStandOnAnswer:
      return timerStandOnAnswerAS;
    case SoundType::CompetitorsDecrease:
      return competitorsDecreaseAS;
    case SoundType::CompetitorsIncrease:
      return competitorsIncreaseAS;
    default:
      return {};
  }
}

// Held sounds go straight to their source, splashes go through the delayed sequence, and other
// types are ignored because one-shots belong to CreateSound. The sound switch is not tested here:
// these sources are muted instead.
void SoundManager::PlaySound(SoundType soundType) {
  if (IsHeldSound(soundType)) {
    if (Ref<AudioSource> source = HeldSource(soundType)) source->Play();
    return;
  }
  if (soundType != SoundType::WaterSplash && soundType != SoundType::BurnSplash) return;
  // The handle counts as running through the delay and the cooldown, so further splash requests in
  // that time are dropped. This also keeps the clip from being swapped under a pending splash.
  if (_splashHandle.IsRunning() || !splashAS) return;
  splashAS->SetClip(soundType == SoundType::WaterSplash ? waterSplash : burnSplash);
  _splashHandle = StartSequence(SplashDelay());
}

Sequence SoundManager::SplashDelay() {
  co_await Wait(kSplashDelay);
  if (splashAS) splashAS->Play();
  // Nothing follows this wait; it only keeps _splashHandle running so that PlaySound refuses
  // another splash until the cooldown is over.
  co_await Wait(kSplashCooldown);
}

void SoundManager::StopSound(SoundType soundType) {
  if (IsHeldSound(soundType)) {
    if (Ref<AudioSource> source = HeldSource(soundType)) source->Stop();
    return;
  }
  if (soundType != SoundType::WaterSplash && soundType != SoundType::BurnSplash) return;
  // Cancelled before the source is stopped, otherwise a splash still in its delay would start
  // afterwards. It ends the cooldown too, so a new splash is accepted at once.
  StopSequence(_splashHandle);
  if (splashAS) splashAS->Stop();
}

// Null marks a type that is not a one-shot, and CreateSound then creates no object for it.
std::shared_ptr<const AudioClip> SoundManager::OneShotClip(SoundType soundType) const {
  switch (soundType) {
    case SoundType::CompetitorsEnter:
      return competitorsEnter;
    case SoundType::TapOnAnswer:
      return tapOnAnswer;
    case SoundType::CorrectAnswer:
      return correctAnswer;
    case SoundType::FailSfx:
      return failSfx;
    case SoundType::SharkBite:
      return sharkBite;
    case SoundType::OpenDoor:
      return openDoor;
    case SoundType::CloseDoor:
      return closeDoor;
    case SoundType::EvilLaugh:
      return evilLaugh;
    case SoundType::EndLevel:
      return endLevel;
    default:
      return nullptr;
  }
}

void SoundManager::CreateSound(SoundType soundType) {
  // Temporary sources are not in ApplyMute's list, so the switch has to be tested when the effect
  // is requested.
  if (!_isSoundOn) return;
  std::shared_ptr<const AudioClip> clip = OneShotClip(soundType);
  if (!clip) return;
  ++_audioSourceCount;
  // The counter only grows, so each holder gets a new name: AudioSource_1, AudioSource_2 and so
  // on, even after earlier ones are destroyed.
  GameObject& holder = gameObject().GetScene().CreateGameObject(
      Strings::Format("AudioSource_{0}", _audioSourceCount), &transform());
  auto& source = holder.AddComponent<AudioSource>();
  StartSequence(WaitForSound(Ref<GameObject>(holder), Ref<AudioSource>(source), std::move(clip),
                             OneShotDelay(soundType)));
}

Sequence SoundManager::WaitForSound(Ref<GameObject> holder, Ref<AudioSource> source,
                                    std::shared_ptr<const AudioClip> clip, float delay) {
  if (!source) co_return;
  source->SetClip(clip);
  co_await Wait(delay);
  if (!source) co_return;
  source->Play();
  co_await Wait(source->ClipLength());
  if (holder) Destroy(*holder);
}

// Every theme other than Lava gets the water splash.
void SoundManager::PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes themeType) {
  PlaySound(themeType == Enums::SceneThemeTypes::Lava ? SoundType::BurnSplash
                                                      : SoundType::WaterSplash);
}

void SoundManager::PlayMusic(Enums::MusicType musicType) {
  // Music types other than Menu are ignored and leave whatever is playing untouched.
  if (musicType != Enums::MusicType::Menu || !musicAudioSource) return;
  musicAudioSource->SetClip(menuClip);
  musicAudioSource->SetLoop(true);
  musicAudioSource->Play();
}

void SoundManager::StopMusic() {
  if (musicAudioSource) musicAudioSource->Stop();
}

void SoundManager::PlayAmbiance(Enums::SceneThemeTypes themeType) {
  if (!ambianceAudioSource) return;
  std::shared_ptr<const AudioClip> loop;
  if (themeType == Enums::SceneThemeTypes::Lava)
    loop = ambianceLavaLoop;
  else if (themeType == Enums::SceneThemeTypes::Beach)
    loop = ambianceSeaLoop;
  else
    return;
  ambianceAudioSource->SetClip(std::move(loop));
  ambianceAudioSource->SetLoop(true);
  ambianceAudioSource->Play();
}

void SoundManager::KeepOnlyMusic() {
  if (ambianceAudioSource) ambianceAudioSource->Stop();
}

// Stores the player's choice but does not lift an advertisement's pause: switching sound on during
// one takes effect when the pause ends.
void SoundManager::OnSoundButton(bool isSoundOn) {
  _playerSoundOn = isSoundOn;
  ToggleSounds(!_isAdPaused);
}

void SoundManager::ToggleSounds(bool enable) {
  // Sound is on only when both the caller and the player allow it. If the player switched it off,
  // the end of an advertisement passes true here, yet true and false gives false and the sources
  // stay muted.
  _isSoundOn = enable && _playerSoundOn;
  ApplyMute(!_isSoundOn);
}

void SoundManager::OnGameMusicPause(bool paused) {
  _isAdPaused = paused;
  ToggleSounds(!paused);
}

// Covers the permanent sources only. A new one has to be added to this list, or it would ignore
// both the sound switch and the advertisement pause.
void SoundManager::ApplyMute(bool mute) {
  for (const Ref<AudioSource>& source :
       {generalButtonAS, generalButtonInsideCategoryAS, splashAS, timerStandOnAnswerAS,
        musicAudioSource, ambianceAudioSource, competitorsDecreaseAS, competitorsIncreaseAS}) {
    if (source) source->SetMute(mute);
  }
}

}  // namespace qr
