/*
 * Asks SoundManager for sounds and reads its audio sources as game time is stepped forward by
 * hand. Some sounds play on sources the manager holds, while one-shot effects get a numbered
 * object each, which goes away after its clip. Whether they are heard depends on the player's
 * sound setting and on ad pauses reported by the publisher services. The fixture adds those
 * services, installs the manager and runs a first frame; the profile test builds its own engine so
 * it can store the setting before the manager exists.
 */
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "data/GameManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "services/LocalPublisherServices.h"
#include "services/MatchSounds.h"
#include "services/MenuSounds.h"
#include "services/SoundManager.h"

namespace qr {
namespace {

using SoundType = Enums::SoundType;
constexpr double kFrame = 0.05;

class SoundManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    dataDir =
        std::filesystem::temp_directory_path() /
        ("qr-sound-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::create_directories(dataDir);
    auto services = LocalPublisherServices::Create(
        engine, LocalPublisherSettings{.ads = AdOutcome::Watch, .seed = 1, .dataDir = dataDir});
    ASSERT_TRUE(services);
    publisher = &engine.AddService<PublisherServices>(std::move(services).Value());
    manager = &SoundManager::Install(engine);
    engine.RunFrame(kFrame);
  }
  void TearDown() override { std::filesystem::remove_all(dataDir); }

  void Run(double seconds) {
    // The small tolerance absorbs rounding in the summed steps, so Run(0.45) makes nine frames and
    // not a tenth when t lands just under 0.45.
    for (double t = 0.0; t < seconds - 1e-6; t += kFrame)
      engine.RunFrame(kFrame);
  }
  // Gives nullptr when no kept object has the name, which is how the tests see that a one-shot
  // object is gone.
  [[nodiscard]] GameObject* FindKept(std::string_view name) {
    return engine.Scenes().KeptScene().Find(name);
  }
  // The cast is unchecked and holds because SetUp registers the local implementation under the
  // PublisherServices type.
  [[nodiscard]] LocalPublisherServices& Local() const {
    return static_cast<LocalPublisherServices&>(*publisher);
  }

  Engine engine;
  std::filesystem::path dataDir;
  PublisherServices* publisher = nullptr;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, IsOneInstanceKeptAcrossLoadsAndADuplicateRemovesItself) {
  EXPECT_EQ(SoundManager::Instance(), manager);
  ASSERT_NE(FindKept("SoundManager"), nullptr);
  engine.Scenes().Register("Other", [](Scene& scene) {
    scene.CreateGameObject("Duplicate").AddComponent<SoundManager>();
  });
  // Only requests the load: the first frame brings the scene in at its end, and the second gives
  // the duplicate a chance to remove itself.
  engine.Scenes().LoadScene("Other");
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(engine.Scenes().ActiveScene().Find("Duplicate"), nullptr);
  EXPECT_EQ(&SoundManager::Install(engine), manager) << "installing again returns the running one";
}

TEST_F(SoundManagerTest, TwoSplashRequestsASecondApartPlayOneSplashHalfASecondAfterTheFirst) {
  manager->PlaySound(SoundType::WaterSplash);
  // The checks sit one frame either side of the half-second delay: at 0.45 s the splash is still
  // waiting, at 0.55 s it plays.
  Run(0.45);
  EXPECT_FALSE(manager->splashAS->IsPlaying());
  Run(0.1);
  EXPECT_TRUE(manager->splashAS->IsPlaying());
  EXPECT_EQ(manager->splashAS->Clip(), manager->waterSplash);
  Run(0.45);
  manager->PlaySound(SoundType::BurnSplash);  // 1 s after the first: dropped
  EXPECT_EQ(manager->splashAS->Clip(), manager->waterSplash);
  // Brings the clock to 3.0 s after the first request (0.45 + 0.1 + 0.45 + 2.0), so a new splash
  // is accepted again.
  Run(2.0);
  EXPECT_FALSE(manager->IsSplashRunning()) << "2.5 s after the first request the splash is done";
  // Lava selects the burn splash. The clip is set at the request, before the delay has passed, so
  // it can be checked without a frame.
  manager->PlaySplashSoundBySceneThemeType(Enums::SceneThemeTypes::Lava);
  EXPECT_EQ(manager->splashAS->Clip(), manager->burnSplash);
  // No frame has run since the request, so this stops a splash that is still waiting. The second
  // run below goes well past its half-second delay.
  manager->StopSound(SoundType::BurnSplash);
  EXPECT_FALSE(manager->IsSplashRunning());
  Run(1.0);
  EXPECT_FALSE(manager->splashAS->IsPlaying()) << "a stopped splash never plays";
}

TEST_F(SoundManagerTest, OneShotSoundsGetNumberedObjectsRemovedWhenTheirClipHasPlayed) {
  // Clips of a known 0.2 s fix the timeline. The answers play from the start and are gone when
  // checked at 0.35 s; the bite starts at 0.5 s, is playing at 0.6 s and is gone when checked at
  // 0.9 s.
  manager->correctAnswer = AudioClip::Tone("c", 440, 0.2f);
  manager->sharkBite = AudioClip::Tone("s", 220, 0.2f);
  manager->CreateSound(SoundType::CorrectAnswer);
  manager->CreateSound(SoundType::SharkBite);
  manager->CreateSound(SoundType::CorrectAnswer);
  manager->CreateSound(SoundType::GeneralButton);  // not a one-shot effect
  EXPECT_EQ(manager->AudioSourceCount(), 3);
  // Numbers follow the order of the CreateSound calls, so the bite is number 2, between the two
  // answers.
  GameObject* second = FindKept("AudioSource_2");
  ASSERT_NE(FindKept("AudioSource_1"), nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(FindKept("AudioSource_3"), nullptr);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(FindKept("AudioSource_1")->GetComponent<AudioSource>()->IsPlaying());
  EXPECT_FALSE(second->GetComponent<AudioSource>()->IsPlaying()) << "the bite waits 0.5 s";
  Run(0.3);
  EXPECT_EQ(FindKept("AudioSource_1"), nullptr);
  EXPECT_EQ(FindKept("AudioSource_3"), nullptr);
  EXPECT_FALSE(second->GetComponent<AudioSource>()->IsPlaying());
  Run(0.25);
  EXPECT_TRUE(second->GetComponent<AudioSource>()->IsPlaying());
  Run(0.3);
  // Looked up by name again, because the object that second points to should have been removed by
  // now.
  EXPECT_EQ(FindKept("AudioSource_2"), nullptr);
}

TEST_F(SoundManagerTest, WithSoundOffOneShotsAreSkippedAndHeldSourcesPlayMuted) {
  manager->OnSoundButton(false);
  manager->CreateSound(SoundType::CorrectAnswer);
  EXPECT_EQ(manager->AudioSourceCount(), 0);
  // A held source starts even with sound off and is only muted, so turning sound on below makes
  // the same source audible without another request.
  manager->PlaySound(SoundType::GeneralButton);
  EXPECT_TRUE(manager->generalButtonAS->IsPlaying());
  EXPECT_TRUE(manager->generalButtonAS->Mute());
  EXPECT_TRUE(manager->ambianceAudioSource->Mute());
  manager->OnSoundButton(true);
  EXPECT_FALSE(manager->generalButtonAS->Mute());
  manager->StopSound(SoundType::GeneralButton);
  EXPECT_FALSE(manager->generalButtonAS->IsPlaying());
}

TEST_F(SoundManagerTest, AnAdPauseSilencesTheGameAndItsEndReturnsToThePlayersSetting) {
  Local().SetGameMusicPaused(true);
  EXPECT_FALSE(manager->IsSoundOn());
  EXPECT_TRUE(manager->musicAudioSource->Mute());
  Local().SetGameMusicPaused(false);
  EXPECT_TRUE(manager->IsSoundOn());
  EXPECT_FALSE(manager->musicAudioSource->Mute());

  // The player's choice is kept apart from the ad pause: with the setting off, ending the pause
  // goes back to off rather than to on.
  manager->OnSoundButton(false);
  Local().SetGameMusicPaused(true);
  Local().SetGameMusicPaused(false);
  EXPECT_FALSE(manager->IsSoundOn()) << "an ad never turns the player's sound back on";
  EXPECT_TRUE(manager->musicAudioSource->Mute());
}

TEST_F(SoundManagerTest, AmbianceFollowsTheThemeAndOnlyMusicKeepsTheMenuMusic) {
  manager->PlayAmbiance(Enums::SceneThemeTypes::Candy);
  EXPECT_FALSE(manager->ambianceAudioSource->IsPlaying());
  EXPECT_EQ(manager->ambianceAudioSource->Clip(), nullptr);
  manager->PlayAmbiance(Enums::SceneThemeTypes::Beach);
  EXPECT_EQ(manager->ambianceAudioSource->Clip(), manager->ambianceSeaLoop);
  // Candy leaves the ambiance source as it is. The first call found no clip to change; this one
  // shows that a loop already set is not cleared.
  manager->PlayAmbiance(Enums::SceneThemeTypes::Candy);
  EXPECT_EQ(manager->ambianceAudioSource->Clip(), manager->ambianceSeaLoop) << "unchanged";
  manager->PlayAmbiance(Enums::SceneThemeTypes::Lava);
  EXPECT_EQ(manager->ambianceAudioSource->Clip(), manager->ambianceLavaLoop);
  EXPECT_TRUE(manager->ambianceAudioSource->IsPlaying());
  manager->PlayMusic(Enums::MusicType::Menu);
  manager->KeepOnlyMusic();
  Run(1.0);
  EXPECT_FALSE(manager->ambianceAudioSource->IsPlaying());
  EXPECT_TRUE(manager->musicAudioSource->IsPlaying());
  EXPECT_EQ(manager->musicAudioSource->Clip(), manager->menuClip);
  manager->StopMusic();
  EXPECT_FALSE(manager->musicAudioSource->IsPlaying());
}

TEST_F(SoundManagerTest, TheMatchAndMenuSoundServicesReachTheManager) {
  // The fixture adds neither sound service itself. Both interfaces must lead to the same manager,
  // so their effects are read from its own sources and setting.
  engine.GetService<MatchSounds>()->PlaySound(SoundType::TimerStandOnAnswer);
  EXPECT_TRUE(manager->timerStandOnAnswerAS->IsPlaying());
  engine.GetService<MatchSounds>()->StopSound(SoundType::TimerStandOnAnswer);
  EXPECT_FALSE(manager->timerStandOnAnswerAS->IsPlaying());
  engine.GetService<MatchSounds>()->CreateSound(SoundType::OpenDoor);
  EXPECT_EQ(manager->AudioSourceCount(), 1);
  MenuSounds::Play(engine, SoundType::GeneralButtonInsideCategory);
  EXPECT_TRUE(manager->generalButtonInsideCategoryAS->IsPlaying());
  engine.GetService<MenuSounds>()->OnSoundButton(false);
  EXPECT_FALSE(manager->IsSoundOn());
}

TEST(SoundManagerProfile, TheProfilesSoundSettingMutesTheManagerWhenItStarts) {
  const auto dir = std::filesystem::temp_directory_path() / "qr-sound-profile";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  {
    // The enclosing braces end this engine, and the components it holds, before the folder is
    // removed below.
    Engine engine(EngineSettings{.seed = 1, .dataDir = dir, .headless = true});
    GameObject& kept = engine.Scenes().ActiveScene().CreateGameObject("Profile");
    auto& profile = kept.AddComponent<GameManager>(GameManager::Setup{.dataDir = dir});
    // Set before Install, so the manager finds the sound already off and no later change has to
    // reach it.
    profile.UpdateIsSoundActive(false);
    SoundManager& manager = SoundManager::Install(engine);
    engine.RunFrame(kFrame);
    EXPECT_FALSE(manager.IsSoundOn());
    EXPECT_TRUE(manager.musicAudioSource->Mute());
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace qr
