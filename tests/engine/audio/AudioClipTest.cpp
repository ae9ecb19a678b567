/*
 * Writes small files to the temporary directory, loads them as clips and checks length, level and
 * error text, then does the same for a generated tone without a file.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace qr {
namespace {

// Writes the lowest byte first, as WAV requires: 22050 is 0x5622 and goes out as 0x22, 0x56.
void WriteLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A mono 8-bit WAV at 22050 Hz: a format the clip must convert.
std::filesystem::path WriteWav(const std::string& name, uint32_t frames) {
  const auto path = std::filesystem::temp_directory_path() / name;
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows this field: 36 bytes of remaining headers plus one byte per
  // frame.
  WriteLittleEndian(out, 36 + frames, 4);
  out << "WAVEfmt ";
  WriteLittleEndian(out, 16, 4);
  WriteLittleEndian(out, 1, 2);      // PCM
  WriteLittleEndian(out, 1, 2);      // mono
  WriteLittleEndian(out, 22050, 4);  // rate
  WriteLittleEndian(out, 22050, 4);  // bytes per second
  WriteLittleEndian(out, 1, 2);      // block align
  WriteLittleEndian(out, 8, 2);      // bits
  out << "data";
  WriteLittleEndian(out, frames, 4);
  // 8-bit WAV samples are unsigned around 0x80, so these two values swing 96 steps up and down out
  // of 128.
  for (uint32_t i = 0; i < frames; ++i)
    out.put(static_cast<char>(i % 2 == 0 ? 0xE0 : 0x20));
  return path;
}

TEST(AudioClip, LoadsAWavInAnotherFormatWithoutAnOpenDevice) {
  const auto path = WriteWav("qr-clip-test.wav", 11025);
  const auto clip = AudioClip::Load(path);
  // Removed before the assertions, so a failing test leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_TRUE(clip) << clip.GetError().message;
  EXPECT_EQ(clip.Value()->Name(), "qr-clip-test");
  // 11025 frames at 22050 Hz last 0.5 s, whatever rate the clip is converted to.
  EXPECT_NEAR(clip.Value()->Length(), 0.5f, 0.01f);
  EXPECT_GT(clip.Value()->Peak(), 10000);
}

TEST(AudioClip, AFileThatIsNoSoundGivesAnErrorNamingIt) {
  const auto path = std::filesystem::temp_directory_path() / "qr-clip-broken.wav";
  std::ofstream(path) << "not a sound";
  const auto clip = AudioClip::Load(path);
  std::filesystem::remove(path);
  ASSERT_FALSE(clip);
  EXPECT_NE(clip.GetError().message.find("qr-clip-broken.wav"), std::string::npos);
}

TEST(AudioClip, ToneHasTheAskedLengthAndLevel) {
  const auto tone = AudioClip::Tone("a", 440, 0.5f, 0.25f);
  EXPECT_EQ(tone->FrameCount(), static_cast<size_t>(AudioClip::kSampleRate / 2));
  EXPECT_NEAR(tone->Peak(), 32767 / 4, 40);
}

}  // namespace
}  // namespace qr
