#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {
namespace {

// Sets environment variables for one test and puts the old values back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(AudioDevice, WithoutAUsableDriverFallsBackToTheDummyDriverAndPlays) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
  {
    std::unique_ptr<AudioDevice> device = AudioDevice::OpenSdl();
    ASSERT_EQ(device->Backend(), AudioBackend::Sdl);
    EXPECT_EQ(device->DriverName(), "dummy");
    EXPECT_TRUE(device->UsedDummyFallback());
    const AudioVoice voice =
        device->Play(AudioClip::Tone("beep", 440, 5), false, 1.0f, AudioBus::Effects);
    EXPECT_TRUE(device->IsMixing(voice));
    device->Stop(voice);
    EXPECT_FALSE(device->IsMixing(voice));
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  // The forced driver does not outlive the device: the next open tries the environment again.
  EXPECT_EQ(SDL_GetHint(SDL_HINT_AUDIODRIVER), std::string("no-such-driver"));
}

TEST(AudioDevice, AHeadlessEngineGetsTheNullBackendUnlessSdlIsAsked) {
  Engine headless;
  EXPECT_EQ(AudioDevice::Install(headless).Backend(), AudioBackend::Null);
  Engine withSound;
  EXPECT_EQ(AudioDevice::Install(withSound, AudioBackendChoice::Sdl).Backend(), AudioBackend::Sdl);
}

std::vector<int16_t> ReadSamples(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  return samples;
}

// Polls, a bounded number of times, until the disk driver's own thread wrote `bytes`. The test
// asserts on what was written, never on how long it took.
void WaitForOutput(const std::filesystem::path& path, uintmax_t bytes) {
  constexpr int kMaxPolls = 4000;
  std::error_code error;
  for (int poll = 0; poll < kMaxPolls && std::filesystem::file_size(path, error) < bytes; ++poll) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

int PeakOf(const std::vector<int16_t>& samples) {
  int peak = 0;
  for (const int16_t s : samples)
    peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

TEST(AudioDevice, TheDiskDriverRecordsWhatSourcesPlayWithHeadroomForOverlaps) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("qr-audio-" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "1");  // ms per buffer: much faster than real time
  {
    Engine engine;
    AudioDevice& device = AudioDevice::Install(engine, AudioBackendChoice::Sdl);
    ASSERT_EQ(device.DriverName(), "disk");
    // At the level of the bank's effects: half of full scale.
    const auto tone = AudioClip::Tone("effect", 440, 0.5f, 0.5f);
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i) {
      auto& source =
          engine.Scenes().ActiveScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
      source.SetClip(tone);
      sources.push_back(&source);
    }
    engine.RunFrame(1.0 / 60);
    std::error_code missing;
    const uintmax_t before =
        std::filesystem::exists(out, missing) ? std::filesystem::file_size(out) : 0;
    for (AudioSource* source : sources)
      source->Play();
    // 16-bit stereo: 4 bytes a frame; a second of output covers the half-second tone.
    WaitForOutput(out, before + 4u * AudioClip::kSampleRate);
  }
  const std::vector<int16_t> samples = ReadSamples(out);
  std::filesystem::remove(out);
  ASSERT_GE(samples.size(), 2u * AudioClip::kSampleRate);
  const int peak = PeakOf(samples);
  EXPECT_GT(peak, 8000) << "the tones were heard";
  EXPECT_GT(peak, 10000) << "the tones overlapped";
  EXPECT_LT(peak, 32767) << "three effects at once do not clip";
}

TEST(AudioDevice, TheDiskDriverRecordsABankSound) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("qr-audio-bank-" + std::to_string(getpid()) + ".raw");
  ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  ScopedEnv file("SDL_DISKAUDIOFILE", out.string());
  ScopedEnv delay("SDL_DISKAUDIODELAY", "1");
  {
    Engine engine;
    AudioDevice::Install(engine, AudioBackendChoice::Sdl);
    auto& source =
        engine.Scenes().ActiveScene().CreateGameObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(SoundBank::Install(engine).Get("CorrectAnswer"));
    // The driver writes silence from the moment the device opens, and synthesising the clip can
    // take a while on a loaded machine: count the output from the moment it starts playing.
    std::error_code missing;
    const uintmax_t before =
        std::filesystem::exists(out, missing) ? std::filesystem::file_size(out) : 0;
    source.Play();
    WaitForOutput(out, before + 4u * AudioClip::kSampleRate * 2);
  }
  const std::vector<int16_t> samples = ReadSamples(out);
  std::filesystem::remove(out);
  EXPECT_GT(PeakOf(samples), 2000);
}

}  // namespace
}  // namespace qr
