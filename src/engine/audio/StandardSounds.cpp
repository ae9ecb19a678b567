/*
 * Builds the game's sounds in code from tones, noise and vowels. RegisterAll gives the bank a
 * recipe per name; when the bank runs one, it layers parts into a SampleBuffer, may filter or echo
 * them, scales the peak and makes the clip. Amplitudes inside a recipe therefore only set the
 * balance between its parts. The ambience and music loops are built longer than they play, and the
 * excess is worked back into their start. Noise and scatter use fixed seeds, so a recipe gives the
 * same sound on each run.
 */
#include "engine/audio/StandardSounds.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundBank.h"

namespace qr {

namespace {

using Clip = std::shared_ptr<const AudioClip>;

// Peaks: effects at half of full scale, beds and music lower.
constexpr float kEffectPeak = 0.5f;
constexpr float kLoopPeak = 0.3f;
constexpr float kMusicPeak = 0.35f;

// Equal temperament around note 69 at 440 Hz: twelve steps double the frequency, so 81 gives 880
// Hz and 60 about 261.6 Hz.
float Midi(int note) {
  return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f);
}

// Repeatable scatter of small events (bubbles, crackles), 0..1.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : _state(seed) {}
  float Next() {
    // A linear congruential step; unsigned overflow wraps and is part of the method.
    _state = _state * 1664525u + 1013904223u;
    // Drops the low eight bits, the least random ones in such a generator. The 24 that remain fit
    // a float exactly, so the result stays below 1.
    return static_cast<float>(_state >> 8) / 16777216.0f;
  }

 private:
  uint32_t _state;
};

// A struck bell or glass: a few inharmonic-free partials, the higher ones dying faster.
void AddBell(SampleBuffer& buffer, float at, float hz, float seconds, float amplitude) {
  constexpr std::array<std::array<float, 3>, 3> kPartials{{
      {1.0f, 1.0f, 3.0f},  // ratio, amplitude, decay per second
      {2.0f, 0.35f, 6.0f},
      {3.0f, 0.15f, 9.0f},
  }};
  // After 0.5 s the decays leave about 0.22, 0.05 and 0.01 of the three partials, so a bright
  // strike mellows into a nearly pure tone.
  for (const auto& [ratio, gain, decay] : kPartials) {
    buffer.AddTone(at, {.startHz = hz * ratio,
                        .seconds = seconds,
                        .amplitude = amplitude * gain,
                        .attack = 0.002f,
                        .release = 0.05f,
                        .decayPerSecond = decay});
  }
}

void AddKick(SampleBuffer& buffer, float at, float amplitude) {
  buffer.AddTone(at, {.startHz = 110.0f,
                      .endHz = 45.0f,
                      .seconds = 0.2f,
                      .amplitude = amplitude,
                      .attack = 0.002f,
                      .release = 0.03f,
                      .decayPerSecond = 16.0f});
}

Clip GeneralButton() {
  SampleBuffer b(0.09f);
  b.AddTone(0, {.startHz = 1400,
                .endHz = 900,
                .seconds = 0.06f,
                .amplitude = 0.8f,
                .attack = 0.001f,
                .decayPerSecond = 40});
  // Starts an octave above the main tone but finishes its fall sooner, in 0.04 s against 0.06 s,
  // so the brightness goes first.
  b.AddTone(0, {.startHz = 2800,
                .endHz = 1800,
                .seconds = 0.04f,
                .amplitude = 0.2f,
                .attack = 0.001f,
                .decayPerSecond = 60});
  // Ten milliseconds of noise give the press its click.
  b.AddNoise(0, {.seconds = 0.01f,
                 .amplitude = 0.3f,
                 .lowPassStartHz = 6000,
                 .attack = 0.0005f,
                 .release = 0.008f});
  b.Normalise(kEffectPeak);
  return b.ToClip("GeneralButton");
}

Clip GeneralButtonInsideCategory() {
  SampleBuffer b(0.1f);
  // Lower than the general button and without its noise burst, which makes a softer tap.
  b.AddTone(0, {.startHz = 900,
                .endHz = 650,
                .seconds = 0.07f,
                .amplitude = 0.8f,
                .attack = 0.001f,
                .decayPerSecond = 35});
  // No endHz, so this overtone holds 1800 Hz while the main tone falls from 900 to 650 Hz.
  b.AddTone(0, {.startHz = 1800,
                .seconds = 0.05f,
                .amplitude = 0.15f,
                .attack = 0.001f,
                .decayPerSecond = 50,
                .waveform = Waveform::Triangle});
  b.Normalise(kEffectPeak * 0.9f);
  return b.ToClip("GeneralButtonInsideCategory");
}

Clip TapOnAnswer() {
  SampleBuffer b(0.25f);
  b.AddTone(0, {.startHz = 660,
                .endHz = 520,
                .seconds = 0.2f,
                .amplitude = 0.8f,
                .attack = 0.001f,
                .decayPerSecond = 25});
  // Three times the start pitch of the main tone, held steady; the strong decay leaves it as a
  // short ping at the front.
  b.AddTone(0, {.startHz = 1980,
                .seconds = 0.08f,
                .amplitude = 0.3f,
                .attack = 0.001f,
                .decayPerSecond = 60});
  // The low cutoff dulls this burst, so it reads as a knock under the tone and not as a hiss.
  b.AddNoise(0, {.seconds = 0.015f,
                 .amplitude = 0.4f,
                 .lowPassStartHz = 3000,
                 .attack = 0.0005f,
                 .release = 0.01f});
  b.Normalise(kEffectPeak);
  return b.ToClip("TapOnAnswer");
}

Clip CompetitorsEnter() {
  SampleBuffer b(0.85f);
  // Rising half of a whoosh: level and cutoff climb together, and the release starts at 0.40 s,
  // just as the second half comes in.
  b.AddNoise(0, {.seconds = 0.42f,
                 .amplitude = 1.0f,
                 .lowPassStartHz = 300,
                 .lowPassEndHz = 2500,
                 .highPassHz = 150,
                 .attack = 0.38f,
                 .release = 0.02f,
                 .seed = 11});
  // Falling half, with the envelope and the cutoff glide mirrored. Its 0.02 s attack crosses the
  // release of the first half, and both cutoffs are near 2500 Hz there, so the join is hard to
  // hear. Move the start time and the release together.
  b.AddNoise(0.4f, {.seconds = 0.42f,
                    .amplitude = 1.0f,
                    .lowPassStartHz = 2500,
                    .lowPassEndHz = 300,
                    .highPassHz = 150,
                    .attack = 0.02f,
                    .release = 0.38f,
                    .seed = 12});
  b.Normalise(kEffectPeak * 0.9f);
  return b.ToClip("CompetitorsEnter");
}

Clip TimerStandOnAnswer() {
  SampleBuffer b(3.0f);
  // Six ticks at 0, 0.5 and so on to 2.5 s. The buffer ends half a second after the last one, so
  // the clip also keeps its beat if it is looped.
  for (int i = 0; i < 6; ++i) {
    const float at = 0.5f * static_cast<float>(i);
    // Even ticks are high and odd ones low, as in tick-tock.
    b.AddTone(at, {.startHz = i % 2 == 0 ? 1600.0f : 1200.0f,
                   .seconds = 0.05f,
                   .amplitude = 0.8f,
                   .attack = 0.0005f,
                   .decayPerSecond = 80});
    // A separate seed per tick, 20 to 25, varies the click a little.
    b.AddNoise(at, {.seconds = 0.006f,
                    .amplitude = 0.4f,
                    .lowPassStartHz = 8000,
                    .highPassHz = 2000,
                    .attack = 0.0005f,
                    .release = 0.004f,
                    .seed = static_cast<uint32_t>(20 + i)});
  }
  b.Normalise(kEffectPeak * 0.8f);
  return b.ToClip("TimerStandOnAnswer");
}

Clip CorrectAnswer() {
  SampleBuffer b(1.3f);
  const std::array<int, 4> notes{84, 88, 91, 96};  // C6 E6 G6 C7
  // Notes start 0.09 s apart and ring over one another. The last starts at 0.27 s and lasts 1 s,
  // so it ends at 1.27 s, just inside the buffer; longer notes or wider steps need a longer
  // buffer.
  for (size_t i = 0; i < notes.size(); ++i) {
    const bool last = i + 1 == notes.size();
    AddBell(b, 0.09f * static_cast<float>(i), Midi(notes[i]), last ? 1.0f : 0.6f,
            last ? 0.5f : 0.35f);
  }
  // Comes before Normalise because the added repeats can raise the peak.
  b.AddEcho(0.12f, 0.25f, 3);
  b.Normalise(kEffectPeak);
  return b.ToClip("CorrectAnswer");
}

Clip FailSfx() {
  SampleBuffer b(0.9f);
  // First of two falling notes. It ends at 0.28 s, and the gap until 0.32 s keeps the two apart.
  b.AddTone(0, {.startHz = 330,
                .endHz = 300,
                .seconds = 0.28f,
                .amplitude = 0.6f,
                .attack = 0.01f,
                .release = 0.05f,
                .waveform = Waveform::Square});
  // Lower, longer and with a deeper fall; the vibrato sways the pitch by 2 percent, about 5 Hz
  // either way at 260 Hz.
  b.AddTone(0.32f, {.startHz = 260,
                    .endHz = 190,
                    .seconds = 0.52f,
                    .amplitude = 0.6f,
                    .attack = 0.01f,
                    .release = 0.2f,
                    .waveform = Waveform::Square,
                    .vibratoHz = 6,
                    .vibratoDepth = 0.02f});
  // Takes the edge off the upper harmonics of the square waves. It lowers the peak too, so it has
  // to run before the scaling.
  b.LowPass(2200);
  b.Normalise(kEffectPeak * 0.9f);
  return b.ToClip("FailSfx");
}

// Shared by two sounds that differ only in the order of their notes. The name labels the clip, so
// callers pass the one they register under.
Clip Blips(const char* name, std::array<int, 3> notes) {
  SampleBuffer b(0.45f);
  for (size_t i = 0; i < notes.size(); ++i) {
    // Each blip lasts 0.1 s in a 0.12 s slot, so the notes do not overlap; the third ends at 0.34
    // s.
    b.AddTone(0.12f * static_cast<float>(i), {.startHz = Midi(notes[i]),
                                              .seconds = 0.1f,
                                              .amplitude = 0.7f,
                                              .attack = 0.002f,
                                              .release = 0.03f,
                                              .decayPerSecond = 15,
                                              .waveform = Waveform::Triangle});
  }
  b.Normalise(kEffectPeak * 0.8f);
  return b.ToClip(name);
}

Clip WaterSplash() {
  SampleBuffer b(1.4f);
  // The body of the splash: the cutoff sinks from 5000 to 400 Hz while the level decays, so it
  // goes from bright to dull.
  b.AddNoise(0, {.seconds = 1.0f,
                 .amplitude = 1.0f,
                 .lowPassStartHz = 5000,
                 .lowPassEndHz = 400,
                 .attack = 0.004f,
                 .release = 0.2f,
                 .decayPerSecond = 4,
                 .seed = 31});
  // Only the part above about 2000 Hz, and short: the spray of the first impact.
  b.AddNoise(0, {.seconds = 0.25f,
                 .amplitude = 0.3f,
                 .lowPassStartHz = 9000,
                 .highPassHz = 2000,
                 .attack = 0.002f,
                 .release = 0.1f,
                 .seed = 32});
  Scatter scatter(33);
  for (int i = 0; i < 9; ++i) {
    // Two draws per bubble, time and then pitch. Adding, dropping or swapping a draw changes all
    // the bubbles after it. Starts fall in 0.15 to 1.05 s, so the latest bubble still ends inside
    // the buffer.
    const float at = 0.15f + 0.9f * scatter.Next();
    const float hz = 350.0f + 500.0f * scatter.Next();
    // A quick rise in pitch makes a bubble: one at 400 Hz reaches 1000 Hz in 0.05 s.
    b.AddTone(at, {.startHz = hz,
                   .endHz = hz * 2.5f,
                   .seconds = 0.05f,
                   .amplitude = 0.12f,
                   .attack = 0.005f,
                   .release = 0.02f});
  }
  b.Normalise(kEffectPeak);
  return b.ToClip("WaterSplash");
}

Clip BurnSplash() {
  SampleBuffer b(1.6f);
  // The steam: noise kept above about 3000 Hz that fades slowly.
  b.AddNoise(0, {.seconds = 1.5f,
                 .amplitude = 0.6f,
                 .lowPassStartHz = 12000,
                 .highPassHz = 3000,
                 .attack = 0.01f,
                 .release = 0.3f,
                 .decayPerSecond = 1.5f,
                 .seed = 41});
  // A rumble below about 200 Hz under the hiss. The filter removes most of the noise's energy, so
  // it is far quieter than its amplitude of 1 suggests.
  b.AddNoise(0, {.seconds = 1.0f,
                 .amplitude = 1.0f,
                 .lowPassStartHz = 200,
                 .attack = 0.01f,
                 .release = 0.3f,
                 .decayPerSecond = 3,
                 .seed = 42});
  Scatter scatter(43);
  for (int i = 0; i < 28; ++i) {
    // The product of two draws averages a quarter, so crackles start at 0.325 s on average, and
    // about 85 in 100 fall in the first half of the 1.3 s.
    const float at = 1.3f * scatter.Next() * scatter.Next();  // denser at the start
    // Four milliseconds per crackle; seeds 44 to 71 give each its own noise.
    b.AddNoise(at, {.seconds = 0.004f,
                    .amplitude = 0.8f,
                    .lowPassStartHz = 9000,
                    .highPassHz = 1500,
                    .attack = 0.0005f,
                    .release = 0.003f,
                    .seed = static_cast<uint32_t>(44 + i)});
  }
  b.Normalise(kEffectPeak);
  return b.ToClip("BurnSplash");
}

Clip SharkBite() {
  SampleBuffer b(0.5f);
  // The heavy thump under the bite, falling well over an octave.
  b.AddTone(0, {.startHz = 140,
                .endHz = 50,
                .seconds = 0.25f,
                .amplitude = 1.0f,
                .attack = 0.002f,
                .decayPerSecond = 12});
  // Two snaps 0.11 s apart. Both use seed 51 and so are the same noise twice; at 0.06 s long they
  // do not overlap.
  for (const float at : {0.0f, 0.11f}) {
    b.AddNoise(at, {.seconds = 0.06f,
                    .amplitude = 0.7f,
                    .lowPassStartHz = 3500,
                    .attack = 0.001f,
                    .release = 0.03f,
                    .seed = 51});
  }
  b.Normalise(kEffectPeak);
  return b.ToClip("SharkBite");
}

Clip OpenDoor() {
  SampleBuffer b(1.0f);
  // The creak has its own buffer so that its filters leave the thud and the latch noise alone.
  SampleBuffer creak(0.72f);
  // The 9 Hz vibrato of 15 percent makes the slow saw wave judder like a dry hinge.
  creak.AddTone(0, {.startHz = 55,
                    .endHz = 85,
                    .seconds = 0.7f,
                    .amplitude = 0.6f,
                    .attack = 0.05f,
                    .release = 0.1f,
                    .waveform = Waveform::Saw,
                    .vibratoHz = 9,
                    .vibratoDepth = 0.15f});
  // Weakens the 55 to 85 Hz fundamental and leaves the upper harmonics, so the creak sounds thin
  // and does not hum.
  creak.HighPass(400);
  creak.LowPass(2500);
  b.Mix(creak, 0);
  // The door comes to rest at 0.72 s, just after the creak ends at 0.7 s. The noise below shares
  // that start time; move them together.
  b.AddTone(0.72f, {.startHz = 110,
                    .endHz = 70,
                    .seconds = 0.2f,
                    .amplitude = 0.8f,
                    .attack = 0.002f,
                    .decayPerSecond = 15});
  b.AddNoise(0.72f, {.seconds = 0.03f,
                     .amplitude = 0.4f,
                     .lowPassStartHz = 1500,
                     .attack = 0.001f,
                     .release = 0.02f,
                     .seed = 61});
  b.Normalise(kEffectPeak);
  return b.ToClip("OpenDoor");
}

Clip CloseDoor() {
  SampleBuffer b(0.5f);
  // The thud dominates at full amplitude, with the noise below adding the slap of the contact.
  b.AddTone(0, {.startHz = 100,
                .endHz = 55,
                .seconds = 0.3f,
                .amplitude = 1.0f,
                .attack = 0.002f,
                .decayPerSecond = 14});
  b.AddNoise(0, {.seconds = 0.05f,
                 .amplitude = 0.6f,
                 .lowPassStartHz = 1200,
                 .attack = 0.001f,
                 .release = 0.03f,
                 .seed = 71});
  // The latch clicks 0.12 s after the thud, when that has decayed to about exp(-1.68) = 0.19 of
  // its level and no longer covers it.
  b.AddTone(0.12f, {.startHz = 2200,
                    .seconds = 0.02f,
                    .amplitude = 0.3f,
                    .attack = 0.0005f,
                    .decayPerSecond = 120});
  b.Normalise(kEffectPeak);
  return b.ToClip("CloseDoor");
}

Clip EvilLaugh() {
  SampleBuffer b(2.1f);
  // A low, drawn-out "mwa", then five "ha" falling in pitch.
  b.AddVowel(0, {.seconds = 0.36f,
                 .startHz = 125,
                 .endHz = 105,
                 .amplitude = 0.5f,
                 .attack = 0.06f,
                 .release = 0.1f});
  for (int i = 0; i < 5; ++i) {
    // Syllables start at 0.46, 0.70, 0.94, 1.18 and 1.42 s.
    const float at = 0.46f + 0.24f * static_cast<float>(i);
    // Start pitches run 160, 151, 142, 133 and 124 Hz, and each syllable slides down a further 14
    // Hz.
    const float pitch = 160.0f - 9.0f * static_cast<float>(i);
    // A breath of noise for the "h"; the vowel sets in 0.025 s later, while the breath is still
    // fading.
    b.AddNoise(at, {.seconds = 0.035f,
                    .amplitude = 0.25f,
                    .lowPassStartHz = 3000,
                    .highPassHz = 800,
                    .attack = 0.005f,
                    .release = 0.015f,
                    .seed = static_cast<uint32_t>(81 + i)});
    b.AddVowel(at + 0.025f, {.seconds = 0.16f,
                             .startHz = pitch,
                             .endHz = pitch - 14.0f,
                             .amplitude = 0.5f,
                             .attack = 0.015f,
                             .release = 0.07f});
  }
  // The last vowel ends at about 1.605 s and the fourth repeat comes 0.36 s later, so the echoes
  // finish inside the 2.1 s buffer.
  b.AddEcho(0.09f, 0.3f, 4);
  b.Normalise(kEffectPeak);
  return b.ToClip("EvilLaugh");
}

Clip EndLevel() {
  SampleBuffer b(2.6f);
  // The brass is kept apart so that its low-pass does not dull the kicks.
  SampleBuffer brass(2.6f);
  struct Note {
    float at;
    int midi;
    float seconds;
  };
  // Start time, MIDI note and length: G4, C5, E5, G5, then E5 and a long G5. The lengths leave
  // small gaps, so the notes sound separately tongued.
  constexpr std::array<Note, 6> kMelody{{
      {0.0f, 67, 0.15f},
      {0.16f, 72, 0.15f},
      {0.32f, 76, 0.15f},
      {0.48f, 79, 0.48f},
      {0.98f, 76, 0.15f},
      {1.14f, 79, 1.2f},
  }};
  for (const Note& note : kMelody) {
    // The 0.03 s attack is slow beside the plucked sounds here and gives the notes their blown
    // start.
    brass.AddTone(note.at, {.startHz = Midi(note.midi),
                            .seconds = note.seconds,
                            .amplitude = 0.5f,
                            .attack = 0.03f,
                            .release = 0.08f,
                            .waveform = Waveform::Saw,
                            .vibratoHz = 5.5f,
                            .vibratoDepth = 0.004f});
  }
  // A C major chord under the final note. It starts with that note at 1.14 s and lasts as long,
  // but its longer release lets it fade away first.
  for (const int midi : {60, 64, 67}) {
    brass.AddTone(1.14f, {.startHz = Midi(midi),
                          .seconds = 1.2f,
                          .amplitude = 0.2f,
                          .attack = 0.06f,
                          .release = 0.4f,
                          .waveform = Waveform::Saw});
  }
  brass.LowPass(3500);
  b.Mix(brass, 0);
  // Kicks mark the first note and the arrival of the chord; the second follows the 1.14 s used
  // above.
  AddKick(b, 0.0f, 0.6f);
  AddKick(b, 1.14f, 0.7f);
  b.AddEcho(0.15f, 0.25f, 3);
  b.Normalise(kEffectPeak);
  return b.ToClip("EndLevel");
}

// A slow swell with a period that divides the 8 s loop, so the seam matches.
void ApplySwell(SampleBuffer& b, float periodSeconds, float floor) {
  const std::span<float> samples = b.Samples();
  for (size_t i = 0; i < samples.size(); ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(AudioClip::kSampleRate);
    // The squared sine repeats every periodSeconds, half the period of the sine itself. The factor
    // is floor at t = 0 and 1 at half a period: with period 4 and floor 0.35, t = 1 gives 0.35 +
    // 0.65 * 0.5 = 0.675.
    const float s = std::sin(std::numbers::pi_v<float> * t / periodSeconds);
    samples[i] *= floor + (1.0f - floor) * s * s;
  }
}

// The beds write 9 s of noise for this loop, one second of it for the crossfade. A new length has
// to be carried into those durations and must stay a multiple of the swell periods.
constexpr float kBedLoopSeconds = 8.0f;

Clip AmbianceSeaLoop() {
  SampleBuffer bed(kBedLoopSeconds + 1.0f);
  // No attack or release: the noise must hold its level to the last sample, because the ninth
  // second is blended into the first and a fade would leave a dip there.
  bed.AddNoise(0, {.seconds = 9.0f,
                   .amplitude = 1.0f,
                   .lowPassStartHz = 500,
                   .attack = 0,
                   .release = 0,
                   .seed = 91});
  // A lighter layer of surf above the low roar; its own seed keeps it from following the same
  // noise.
  bed.AddNoise(0, {.seconds = 9.0f,
                   .amplitude = 0.5f,
                   .lowPassStartHz = 2500,
                   .highPassHz = 800,
                   .attack = 0,
                   .release = 0,
                   .seed = 92});
  // Two swells per loop. Because 8 is a multiple of 4, a time such as 8.5 s gets the same factor
  // as 0.5 s, and the crossfade blends parts of equal loudness.
  ApplySwell(bed, 4.0f, 0.35f);
  bed.CrossfadeLoop(kBedLoopSeconds);
  bed.Normalise(kLoopPeak);
  return bed.ToClip("AmbianceSeaLoop");
}

Clip AmbianceLavaLoop() {
  SampleBuffer bed(kBedLoopSeconds + 1.0f);
  // Cut at 120 Hz, the noise becomes a deep rumble, again with a flat envelope for the crossfade.
  bed.AddNoise(0, {.seconds = 9.0f,
                   .amplitude = 1.0f,
                   .lowPassStartHz = 120,
                   .attack = 0,
                   .release = 0,
                   .seed = 101});
  ApplySwell(bed, 2.0f, 0.6f);
  bed.CrossfadeLoop(kBedLoopSeconds);
  // Low-passed noise comes out quiet, by an amount that is hard to foresee. Bringing it to a peak
  // of 1 first makes the event amplitudes below a known share of the bed.
  bed.Normalise(1.0f);

  // Periodic parts are folded, not crossfaded, so they stay in phase across the seam.
  SampleBuffer events(kBedLoopSeconds + 0.5f);
  // 42 Hz for 8 s is 336 whole cycles, so the hum ends where it began and needs no fade. Another
  // pitch must also fit whole cycles into the loop.
  events.AddTone(
      0,
      {.startHz = 42, .seconds = kBedLoopSeconds, .amplitude = 0.25f, .attack = 0, .release = 0});
  Scatter scatter(102);
  for (int i = 0; i < 11; ++i) {
    // Events may start right up to the end of the loop; the extra half second catches their tails,
    // which run at most 0.08 s over.
    const float at = kBedLoopSeconds * scatter.Next();
    const float hz = 160.0f + 120.0f * scatter.Next();
    // A gas bubble: the pitch triples in 0.08 s, from 160 to 280 Hz up to 480 to 840 Hz.
    events.AddTone(at, {.startHz = hz,
                        .endHz = hz * 3.0f,
                        .seconds = 0.08f,
                        .amplitude = 0.35f,
                        .attack = 0.005f,
                        .release = 0.03f});
    // The pop comes at 0.07 s, as the bubble is dying away.
    events.AddNoise(at + 0.07f, {.seconds = 0.01f,
                                 .amplitude = 0.3f,
                                 .lowPassStartHz = 2500,
                                 .attack = 0.001f,
                                 .release = 0.008f,
                                 .seed = static_cast<uint32_t>(103 + i)});
  }
  events.FoldTail(kBedLoopSeconds);
  // Both buffers are cut to the loop length by now, so they line up sample for sample and nothing
  // is dropped.
  bed.Mix(events, 0);
  bed.Normalise(kLoopPeak);
  return bed.ToClip("AmbianceLavaLoop");
}

// Eight bars at 120 beats a minute (16 s), I-vi-IV-V in C twice; a bell melody the second time.
Clip MenuMusic() {
  constexpr float kBeat = 0.5f;
  constexpr float kBar = 4 * kBeat;
  constexpr int kBars = 8;
  constexpr float kLoop = kBar * kBars;
  struct Chord {
    int root;  // MIDI note of the bass
    bool minor;
  };
  // Bass notes C3, A2, F2 and G2. The flag picks the third: 3 semitones for minor, 4 for major.
  constexpr std::array<Chord, 4> kChords{{{48, false}, {45, true}, {41, false}, {43, false}}};
  constexpr std::array<int, 8> kArpeggio{0, 1, 2, 3, 2, 1, 2, 1};  // chord tones, by eighths
  constexpr std::array<int, 4> kMelody{2, 1, 0, 1};                // chord tones, by beats

  // The extra 1.5 s holds notes of the last bar that ring past 16 s, such as its last bell, which
  // starts at 15.5 s and ends at 16.3 s.
  SampleBuffer b(kLoop + 1.5f);
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = kChords[static_cast<size_t>(bar % 4)];
    // Root, third, fifth and octave in semitones above the root; the pattern tables are indexes
    // into this array.
    const std::array<int, 4> tones{0, chord.minor ? 3 : 4, 7, 12};
    const float start = kBar * static_cast<float>(bar);

    // Bass on the first and third beats, which are 0 and 1 s into the bar.
    for (const float beat : {0.0f, 2.0f}) {
      b.AddTone(start + beat * kBeat, {.startHz = Midi(chord.root),
                                       .seconds = 0.9f,
                                       .amplitude = 0.45f,
                                       .attack = 0.005f,
                                       .release = 0.1f,
                                       .decayPerSecond = 3,
                                       .waveform = Waveform::Triangle});
    }
    // The fifth on the last half beat, 1.75 s into the bar, leads over into the next one.
    b.AddTone(start + 3.5f * kBeat, {.startHz = Midi(chord.root + 7),
                                     .seconds = 0.3f,
                                     .amplitude = 0.3f,
                                     .attack = 0.005f,
                                     .release = 0.05f,
                                     .decayPerSecond = 6,
                                     .waveform = Waveform::Triangle});

    for (size_t step = 0; step < kArpeggio.size(); ++step) {
      // Two octaves above the bass. In the C bar the eighths are 72, 76, 79, 84, 79, 76, 79, 76.
      const int note = chord.root + 24 + tones[static_cast<size_t>(kArpeggio[step])];
      // Steps come every 0.25 s but ring for 0.4 s, so neighbouring notes overlap.
      b.AddTone(start + 0.5f * kBeat * static_cast<float>(step), {.startHz = Midi(note),
                                                                  .seconds = 0.4f,
                                                                  .amplitude = 0.14f,
                                                                  .attack = 0.003f,
                                                                  .release = 0.08f,
                                                                  .decayPerSecond = 7});
    }

    // A quiet pad of root, third and fifth through the whole bar; the slow attack and release
    // soften the change of chord.
    for (int i = 0; i < 3; ++i) {
      b.AddTone(start, {.startHz = Midi(chord.root + 12 + tones[static_cast<size_t>(i)]),
                        .seconds = kBar,
                        .amplitude = 0.05f,
                        .attack = 0.3f,
                        .release = 0.5f,
                        .waveform = Waveform::Triangle,
                        .vibratoHz = 5,
                        .vibratoDepth = 0.003f});
    }

    // The first four bars go without the melody, so the second pass over the chords is not a plain
    // repeat.
    if (bar >= 4) {
      for (size_t beat = 0; beat < kMelody.size(); ++beat) {
        // Three octaves above the bass, clear of the arpeggio's root: G6, E6, C6, E6 in the C bar.
        const int note = chord.root + 36 + tones[static_cast<size_t>(kMelody[beat])];
        AddBell(b, start + kBeat * static_cast<float>(beat), Midi(note), 0.8f, 0.1f);
      }
    }

    for (int beat = 0; beat < 4; ++beat) {
      const float at = start + kBeat * static_cast<float>(beat);
      // Kick on the first and third beats, a noise snare on the second and fourth.
      if (beat % 2 == 0) {
        AddKick(b, at, 0.5f);
      } else {
        // The seed depends on the bar alone, so both snares of a bar are the same.
        b.AddNoise(at, {.seconds = 0.12f,
                        .amplitude = 0.18f,
                        .lowPassStartHz = 5000,
                        .highPassHz = 1200,
                        .attack = 0.001f,
                        .release = 0.05f,
                        .decayPerSecond = 25,
                        .seed = static_cast<uint32_t>(111 + bar)});
      }
      // A hi-hat halfway between beats, kept short and above about 7000 Hz so it stays out of the
      // way of the notes.
      b.AddNoise(at + 0.5f * kBeat, {.seconds = 0.03f,
                                     .amplitude = 0.08f,
                                     .lowPassStartHz = 12000,
                                     .highPassHz = 7000,
                                     .attack = 0.001f,
                                     .release = 0.02f,
                                     .seed = static_cast<uint32_t>(131 + beat)});
    }
  }
  // Folding suits pitched notes: their tails carry on over the start at full level, where a
  // crossfade would weaken the first beat. It adds samples together, so the peak is set
  // afterwards.
  b.FoldTail(kLoop);
  b.Normalise(kMusicPeak);
  return b.ToClip("Menu");
}

}  // namespace

// Only stores the functions, so registering is cheap and no sound is made here. A key should match
// the name its recipe gives the clip.
void StandardSounds::RegisterAll(SoundBank& bank) {
  bank.Register("GeneralButton", GeneralButton);
  bank.Register("GeneralButtonInsideCategory", GeneralButtonInsideCategory);
  bank.Register("CompetitorsEnter", CompetitorsEnter);
  bank.Register("TapOnAnswer", TapOnAnswer);
  bank.Register("TimerStandOnAnswer", TimerStandOnAnswer);
  bank.Register("CorrectAnswer", CorrectAnswer);
  // Wrapped in a lambda because a recipe takes no arguments. The notes fall from A5 through E5 to
  // B4 here and rise through the same three for the increase.
  bank.Register("CompetitorsDecrease", [] { return Blips("CompetitorsDecrease", {81, 76, 71}); });
  bank.Register("CompetitorsIncrease", [] { return Blips("CompetitorsIncrease", {71, 76, 81}); });
  bank.Register("FailSfx", FailSfx);
  bank.Register("WaterSplash", WaterSplash);
  bank.Register("SharkBite", SharkBite);
  bank.Register("OpenDoor", OpenDoor);
  bank.Register("CloseDoor", CloseDoor);
  bank.Register("BurnSplash", BurnSplash);
  bank.Register("EvilLaugh", EvilLaugh);
  bank.Register("EndLevel", EndLevel);
  bank.Register("Menu", MenuMusic);
  bank.Register("AmbianceSeaLoop", AmbianceSeaLoop);
  bank.Register("AmbianceLavaLoop", AmbianceLavaLoop);
}

}  // namespace qr
