/*
 * Turns floats, 16-bit samples, generated tones and sound files into one in-memory sample format,
 * then measures them or writes them out as WAV. The factory functions fill a vector and pass it to
 * the constructor, which wraps it in a Mix_Chunk pointing at the same memory. Load has two routes:
 * the mixer's decoder when the mixer is open in the clip format, otherwise SDL's WAV reader
 * followed by ConvertToClipFormat. Both copy the samples and free the library's buffer, so a clip
 * owns its memory.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <numbers>

#include <SDL.h>
#include <SDL_mixer.h>

namespace qr {

namespace {

int16_t ToSample(float value) {
  // Scaling by 32767 maps 1 to 32767, -1 to -32767 and 0.5 to 16384 after rounding. Without the
  // clamp a louder input would not fit the cast.
  return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

std::string SdlError() {
  const char* message = SDL_GetError();
  return message != nullptr && message[0] != '\0' ? message : "unknown error";
}

// Converts what SDL_LoadWAV returned to the clip format.
Result<std::vector<int16_t>> ConvertToClipFormat(const SDL_AudioSpec& audioFormat,
                                                 const Uint8* data, Uint32 length) {
  SDL_AudioCVT cvt;
  const int built =
      SDL_BuildAudioCVT(&cvt, audioFormat.format, audioFormat.channels, audioFormat.freq,
                        AUDIO_S16SYS, AudioClip::kChannels, AudioClip::kSampleRate);
  if (built < 0) return Error{"cannot convert its sample format: " + SdlError()};
  // SDL converts in place and may need more room than the input takes; len_mult is the factor for
  // that.
  std::vector<Uint8> buffer(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(buffer.data(), data, length);
  cvt.buf = buffer.data();
  cvt.len = static_cast<int>(length);
  if (built > 0 && SDL_ConvertAudio(&cvt) != 0) {
    return Error{"cannot convert its sample format: " + SdlError()};
  }
  // built is 0 when the input already has the clip format. No conversion runs then, and the loaded
  // bytes are used as they are.
  const size_t bytes = built > 0 ? static_cast<size_t>(cvt.len_cvt) : length;
  std::vector<int16_t> samples(bytes / sizeof(int16_t));
  std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(int16_t));
  return samples;
}

}  // namespace

void AudioClip::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
  // Plain delete matches the new in the constructor; Mix_FreeChunk is for chunks SDL_mixer
  // allocated.
  delete chunk;
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> interleaved)
    : _name(std::move(name)), _samples(std::move(interleaved)) {
  // Whole frames only: the mixer reads frame by frame.
  _samples.resize(_samples.size() - _samples.size() % kChannels);
  _chunk.reset(new Mix_Chunk{});
  // Marks the sample memory as not owned by the chunk. _samples must not be resized from here on,
  // or abuf would point at freed memory.
  _chunk->allocated = 0;
  _chunk->abuf = reinterpret_cast<Uint8*>(_samples.data());
  _chunk->alen = static_cast<Uint32>(_samples.size() * sizeof(int16_t));
  _chunk->volume = MIX_MAX_VOLUME;
}

AudioClip::~AudioClip() = default;

std::shared_ptr<const AudioClip> AudioClip::FromMono(std::string name,
                                                     std::span<const float> mono) {
  std::vector<int16_t> samples;
  samples.reserve(mono.size() * kChannels);
  for (const float value : mono) {
    samples.push_back(ToSample(value));
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::FromMono16(std::string name,
                                                       std::span<const int16_t> mono,
                                                       int sampleRate) {
  std::vector<int16_t> samples;
  if (mono.empty() || sampleRate <= 0) {
    // Empty input, or a rate of zero or less, gives an empty clip, so the division by step below
    // never sees zero.
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
  }
  // Source frames per clip frame; the last source sample is held at the end.
  const double step = static_cast<double>(sampleRate) / kSampleRate;
  // At 22050 Hz step is 0.5, so 100 samples become 200 frames, and frame 3 reads at 1.5, halfway
  // between samples 1 and 2.
  const auto frames = static_cast<size_t>(static_cast<double>(mono.size()) / step);
  samples.reserve(frames * kChannels);
  for (size_t i = 0; i < frames; ++i) {
    const double at = static_cast<double>(i) * step;
    const auto index = static_cast<size_t>(at);
    const double next = index + 1 < mono.size() ? mono[index + 1] : mono[index];
    const double value = mono[index] + (next - mono[index]) * (at - static_cast<double>(index));
    samples.push_back(static_cast<int16_t>(std::lround(std::clamp(value, -32768.0, 32767.0))));
  }
  return std::make_shared<const AudioClip>(std::move(name), std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::Tone(std::string name, float frequencyHz, float seconds,
                                                 float amplitude) {
  const size_t frames = static_cast<size_t>(std::max(0.0f, seconds) * kSampleRate);
  // 5 ms fades keep the ends free of clicks.
  const float fadeFrames = 0.005f * kSampleRate;
  std::vector<float> mono(frames);
  for (size_t i = 0; i < frames; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    // Distance in frames to the nearer end, so one ramp serves both fades. The first and last
    // frames are silent, and frame 110 of a long tone is at about half, 110 / 220.5.
    const float edge = std::min(static_cast<float>(i), static_cast<float>(frames - 1 - i));
    const float fade = std::min(1.0f, edge / fadeFrames);
    mono[i] = amplitude * fade * std::sin(2.0f * std::numbers::pi_v<float> * frequencyHz * t);
  }
  return FromMono(std::move(name), mono);
}

Result<std::shared_ptr<const AudioClip>> AudioClip::Load(const std::filesystem::path& path) {
  const std::string where = path.string();
  const std::string name = path.stem().string();
  int frequency = 0;
  Uint16 format = 0;
  int channels = 0;
  // Mix_LoadWAV converts to the mixer's own format, so its bytes are clip samples only when all
  // three values match.
  if (Mix_QuerySpec(&frequency, &format, &channels) != 0 && frequency == kSampleRate &&
      format == AUDIO_S16SYS && channels == kChannels) {
    // The mixer is open in the clip format: let it decode whatever it knows.
    Mix_Chunk* chunk = Mix_LoadWAV(where.c_str());
    if (chunk == nullptr) return Error{where + ": cannot read the sound: " + SdlError()};
    std::vector<int16_t> samples(chunk->alen / sizeof(int16_t));
    std::memcpy(samples.data(), chunk->abuf, samples.size() * sizeof(int16_t));
    Mix_FreeChunk(chunk);
    return std::shared_ptr<const AudioClip>(
        std::make_shared<const AudioClip>(name, std::move(samples)));
  }
  SDL_AudioSpec audioFormat{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (SDL_LoadWAV(where.c_str(), &audioFormat, &data, &length) == nullptr) {
    return Error{
        where +
        ": cannot read the sound (without an open audio device only WAV is read): " + SdlError()};
  }
  Result<std::vector<int16_t>> samples = ConvertToClipFormat(audioFormat, data, length);
  // The conversion made its own copy, so freeing before the error check covers success and failure
  // alike.
  SDL_FreeWAV(data);
  if (!samples) return Error{where + ": " + samples.GetError().message};
  return std::shared_ptr<const AudioClip>(
      std::make_shared<const AudioClip>(name, std::move(samples).Value()));
}

int AudioClip::Peak() const {
  int peak = 0;
  for (const int16_t sample : _samples)
    peak = std::max(peak, std::abs(static_cast<int>(sample)));
  return peak;
}

float AudioClip::Rms() const {
  if (_samples.empty()) return 0.0f;
  double sum = 0.0;
  for (const int16_t sample : _samples) {
    // Dividing by 32768 makes even the lowest sample, -32768, count as exactly full scale.
    const double value = sample / 32768.0;
    sum += value * value;
  }
  return static_cast<float>(std::sqrt(sum / static_cast<double>(_samples.size())));
}

namespace {

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  // Lowest byte first, whatever the machine's byte order: 44100 is 0xAC44 and goes out as 44 AC 00
  // 00.
  for (int i = 0; i < bytes; ++i)
    out.put(static_cast<char>((value >> (8 * i)) & 0xFFu));
}

}  // namespace

Status AudioClip::WriteWav(const std::filesystem::path& path) const {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return Error{path.string() + ": cannot create the sound file"};
  constexpr uint32_t kBytesPerSample = sizeof(int16_t);
  const auto dataBytes = static_cast<uint32_t>(_samples.size() * kBytesPerSample);
  out.write("RIFF", 4);
  // Size of what follows this field: 36 header bytes plus the samples. One second has 88200 data
  // bytes, which gives 88236.
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);  // size of the format block
  PutLittleEndian(out, 1, 2);   // PCM
  PutLittleEndian(out, kChannels, 2);
  PutLittleEndian(out, kSampleRate, 4);
  PutLittleEndian(out, kSampleRate * kChannels * kBytesPerSample, 4);  // bytes per second
  PutLittleEndian(out, kChannels * kBytesPerSample, 2);                // bytes per frame
  PutLittleEndian(out, 8 * kBytesPerSample, 2);                        // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  // The uint16_t cast keeps the bit pattern of negative samples: -2 goes out as FE FF.
  for (const int16_t sample : _samples)
    PutLittleEndian(out, static_cast<uint16_t>(sample), 2);
  if (!out) return Error{path.string() + ": write failed"};
  return Done{};
}

}  // namespace qr
