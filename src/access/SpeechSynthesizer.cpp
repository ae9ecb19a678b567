/*
 * Wraps espeak-ng, or stands in for it with functions that produce nothing when the build lacks
 * it. Synthesize takes the library lock, sets the library up if needed and blocks while espeak-ng
 * feeds blocks of samples to Collect, which appends them to the caller's result and asks whether
 * to go on.
 */
#include "access/SpeechSynthesizer.h"

#include <mutex>
#include <string>

#include "engine/platform/Log.h"

#if QR_HAVE_ESPEAK
#include <espeak-ng/speak_lib.h>
#endif

namespace qr {

#if QR_HAVE_ESPEAK

namespace {

// One synthesis in progress; reached from the library's callback through its user data.
struct Collector {
  SpeechSamples* out;
  // May point to an empty function, the default argument of Synthesize, which means the synthesis
  // cannot be cancelled.
  const std::function<bool()>* cancelled;
};

int Collect(short* wav, int count, espeak_EVENT* events) {
  auto* collector = static_cast<Collector*>(events != nullptr ? events->user_data : nullptr);
  if (collector == nullptr) return 0;
  if (wav != nullptr && count > 0)
    collector->out->mono.insert(collector->out->mono.end(), wav, wav + count);
  // The function is tested before the call because calling an empty std::function throws.
  // Returning 1 tells espeak-ng to stop.
  const bool stop = *collector->cancelled && (*collector->cancelled)();
  return stop ? 1 : 0;
}

// The library's process-wide state: guarded by this lock, set up once.
std::mutex& LibraryLock() {
  static std::mutex lock;
  return lock;
}

// Called under LibraryLock. The sample rate, or 0 when the library cannot start.
int SetUpLibrary() {
  // -1 means not tried yet, 0 failed, and a positive value is the rate. Keeping the 0 prevents a
  // new attempt, and a new warning, at each request.
  static int sampleRate = -1;
  if (sampleRate >= 0) return sampleRate;
  const int rate =
      espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) {
    LogWarn("access: espeak-ng could not start (is espeak-ng-data installed?); no read-aloud");
    sampleRate = 0;
    return 0;
  }
  if (espeak_SetVoiceByName("en") != EE_OK) {
    LogWarn("access: espeak-ng has no English voice; no read-aloud");
    sampleRate = 0;
    return 0;
  }
  espeak_SetParameter(espeakRATE, SpeechSynthesizer::kWordsPerMinute, 0);
  espeak_SetSynthCallback(Collect);
  sampleRate = rate;
  return sampleRate;
}

}  // namespace

bool SpeechSynthesizer::Built() {
  return true;
}

bool SpeechSynthesizer::Available() {
  const std::lock_guard<std::mutex> hold(LibraryLock());
  return SetUpLibrary() > 0;
}

SpeechSamples SpeechSynthesizer::Synthesize(std::string_view text,
                                            const std::function<bool()>& cancelled) {
  SpeechSamples samples;
  if (text.empty()) return samples;
  const std::lock_guard<std::mutex> hold(LibraryLock());
  const int rate = SetUpLibrary();
  if (rate <= 0) return samples;
  // A string_view need not end in a null character, so the text is copied; the size passed below
  // counts that terminator.
  const std::string terminated(text);
  Collector collector{&samples, &cancelled};
  const espeak_ERROR result = espeak_Synth(terminated.c_str(), terminated.size() + 1, 0,
                                           POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &collector);
  if (result != EE_OK) {
    LogWarn("access: espeak-ng could not speak \"{}\"", terminated);
    // Blocks may have arrived before the error, so they are dropped to keep a failure empty.
    samples.mono.clear();
    return samples;
  }
  samples.sampleRate = rate;
  return samples;
}

#else

bool SpeechSynthesizer::Built() {
  return false;
}

bool SpeechSynthesizer::Available() {
  return false;
}

SpeechSamples SpeechSynthesizer::Synthesize(std::string_view text,
                                            const std::function<bool()>& cancelled) {
  (void)text;
  (void)cancelled;
  static std::once_flag logged;
  std::call_once(logged, [] { LogInfo("access: this build has no speech; no read-aloud"); });
  return {};
}

#endif

}  // namespace qr
