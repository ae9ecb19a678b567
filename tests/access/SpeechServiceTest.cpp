#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "access/SpeechService.h"
#include "access/SpeechSynthesizer.h"
#include "access/SpokenText.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Engine.h"
#include "services/SoundManager.h"

namespace qr {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs frames until the service has no request left, letting the worker run between them (it
// synthesises on a thread of its own). The bound is in frames, the game's time: false when it is
// still preparing after 100 s of game time.
bool RunUntilPrepared(Engine& engine, const SpeechService& speech) {
  constexpr int kMaxFrames = 6000;
  for (int frame = 0; frame < kMaxFrames && speech.IsPreparing(); ++frame) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    engine.RunFrame(kFrame);
  }
  return !speech.IsPreparing();
}

std::string FourAnswers() {
  const std::vector<std::string> answers = {"Dog", "Tiger", "Owl", "Frog"};
  return SpokenText::Build("", "", answers);
}

TEST(SpeechService, ASpokenQuestionWrittenToAWavFileIsSpeechNotSilence) {
  ASSERT_TRUE(SpeechSynthesizer::Available()) << "espeak-ng or its voice data is missing";
  const std::filesystem::path wav =
      std::filesystem::temp_directory_path() / "qr-spoken-question.wav";
  {
    Engine engine(EngineSettings{.seed = 1, .headless = true});
    SpeechService& speech = engine.AddService(std::make_unique<SpeechService>(engine, true));
    speech.Speak(FourAnswers());
    EXPECT_TRUE(speech.IsPreparing());
    EXPECT_FALSE(speech.IsSpeaking());
    ASSERT_TRUE(RunUntilPrepared(engine, speech));
    ASSERT_TRUE(speech.LastClip());
    EXPECT_EQ(speech.LastText(), FourAnswers());
    EXPECT_TRUE(speech.IsSpeaking());
    ASSERT_TRUE(speech.LastClip()->WriteWav(wav));

    // Playing follows game time: over once the clip's length has passed.
    const auto frames = static_cast<int>(speech.LastClip()->Length() / kFrame) + 2;
    for (int i = 0; i < frames; ++i)
      engine.RunFrame(kFrame);
    EXPECT_FALSE(speech.IsSpeaking());
  }
  const Result<std::shared_ptr<const AudioClip>> read = AudioClip::Load(wav);
  std::filesystem::remove(wav);
  ASSERT_TRUE(read) << read.GetError().message;
  const AudioClip& clip = *read.Value();
  // A question with four answers takes a few seconds to say.
  EXPECT_GT(clip.Length(), 2.0f);
  EXPECT_LT(clip.Length(), 20.0f);
  EXPECT_GT(clip.Peak(), 3000);
  EXPECT_GT(clip.Rms(), 0.02f);
}

TEST(SpeechService, ANewRequestReplacesTheOneBeingPrepared) {
  Engine engine(EngineSettings{.seed = 1, .headless = true});
  SpeechService& speech = engine.AddService(std::make_unique<SpeechService>(engine, true));
  speech.Speak(FourAnswers());
  speech.Speak("B, Tiger.");
  ASSERT_TRUE(RunUntilPrepared(engine, speech));
  EXPECT_EQ(speech.LastText(), "B, Tiger.");
  ASSERT_TRUE(speech.LastClip());
  EXPECT_LT(speech.LastClip()->Length(), 3.0f);

  speech.Speak(FourAnswers());
  speech.Stop();
  EXPECT_FALSE(speech.IsPreparing());
  EXPECT_FALSE(speech.IsSpeaking());
  for (int i = 0; i < 30; ++i)
    engine.RunFrame(kFrame);
  EXPECT_EQ(speech.LastText(), "B, Tiger.");
}

TEST(SpeechService, EndingTheRunWhileSpeechIsPreparedStopsTheWorkerCleanly) {
  Engine engine(EngineSettings{.seed = 1, .headless = true});
  SpeechService& speech = engine.AddService(std::make_unique<SpeechService>(engine, true));
  speech.Speak(FourAnswers() + " " + FourAnswers() + " " + FourAnswers());
  engine.RunFrame(kFrame);
  // The engine's end destroys the service: the synthesis is cancelled and the worker joined.
}

TEST(SpeechService, HeadlessRunsAndSoundOffSpeakNothing) {
  {
    Engine engine(EngineSettings{.seed = 1, .headless = true});
    SpeechService& speech = SpeechService::Install(engine);
    EXPECT_FALSE(speech.Synthesises());
    speech.Speak(FourAnswers());
    EXPECT_FALSE(speech.IsPreparing());
    engine.RunFrame(kFrame);
    EXPECT_FALSE(speech.LastClip());
  }
  Engine engine(EngineSettings{.seed = 1, .headless = true});
  // A real mixer (SDL's dummy driver under the tests), so the clip is played and cut on it.
  AudioDevice& device = AudioDevice::Install(engine, AudioBackendChoice::Sdl);
  ASSERT_EQ(device.Backend(), AudioBackend::Sdl);
  SoundManager& sound = SoundManager::Install(engine);
  engine.RunFrame(kFrame);
  SpeechService& speech = engine.AddService(std::make_unique<SpeechService>(engine, true));
  sound.OnSoundButton(false);
  speech.Speak("A, Dog.");
  ASSERT_TRUE(RunUntilPrepared(engine, speech));
  ASSERT_TRUE(speech.LastClip());
  EXPECT_FALSE(speech.IsSpeaking());

  // Turning the sound off cuts a speech that is playing.
  sound.OnSoundButton(true);
  speech.Speak("A, Dog.");
  ASSERT_TRUE(RunUntilPrepared(engine, speech));
  EXPECT_TRUE(speech.IsSpeaking());
  sound.OnSoundButton(false);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(speech.IsSpeaking());
}

}  // namespace
}  // namespace qr
