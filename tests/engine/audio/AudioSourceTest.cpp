/*
 * Plays clips on an audio source in a headless engine and checks that playback follows game time.
 * Each test runs twice, once with a device installed and once with none, and must behave the same
 * both times. The fixture adds the source and runs a first frame, so the tests start from a source
 * already in the scene.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {
namespace {

constexpr double kFrame = 0.1;

class HeadlessAudioSource : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (GetParam()) AudioDevice::Install(engine);
    source = &engine.Scenes().ActiveScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
    engine.RunFrame(kFrame);
  }

  Engine engine;
  AudioSource* source = nullptr;
};

TEST_P(HeadlessAudioSource, PlaysForTheClipLengthOnGameTime) {
  source->SetClip(AudioClip::Tone("beep", 440, 0.25f));
  EXPECT_FLOAT_EQ(source->ClipLength(), 0.25f);
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(source->IsPlaying()) << "0.2 s of 0.25 s played";
  EXPECT_NEAR(source->PlaybackTime(), 0.2f, 1e-4f);
  // The third frame brings the time to 0.3 s, past the 0.25 s clip, so the source stops by itself
  // and its time returns to 0.
  engine.RunFrame(kFrame);
  EXPECT_FALSE(source->IsPlaying());
  EXPECT_EQ(source->PlaybackTime(), 0.0f);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a headless run leaves SDL alone";
}

TEST_P(HeadlessAudioSource, ALoopPlaysUntilStoppedAndMutingKeepsItPlaying) {
  source->SetClip(AudioClip::Tone("hum", 110, 0.25f));
  source->SetLoop(true);
  source->Play();
  // Ten frames are 1 s, four times the clip's length, so a source that ignored the loop flag would
  // have stopped.
  for (int i = 0; i < 10; ++i)
    engine.RunFrame(kFrame);
  source->SetMute(true);
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(HeadlessAudioSource, PlayWithoutAClipDoesNothingAndChangingTheClipStops) {
  source->Play();
  EXPECT_FALSE(source->IsPlaying());
  source->SetClip(AudioClip::Tone("a", 440, 1));
  source->Play();
  source->SetClip(AudioClip::Tone("b", 440, 1));
  EXPECT_FALSE(source->IsPlaying());
}

TEST_P(HeadlessAudioSource, DeactivatingTheObjectStopsTheSource) {
  source->SetClip(AudioClip::Tone("beep", 440, 1));
  source->Play();
  // No frame runs before the check: the source must stop within the call itself.
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->IsPlaying());
}

// The bool decides whether SetUp installs a device, and the function turns it into a readable test
// name.
INSTANTIATE_TEST_SUITE_P(WithAndWithoutNullDevice, HeadlessAudioSource, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "NullDevice" : "NoDevice";
                         });

}  // namespace
}  // namespace qr
