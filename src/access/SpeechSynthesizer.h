#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace qr {

// Mono 16-bit speech at the synthesiser's own rate.
struct SpeechSamples {
  std::vector<int16_t> mono;
  int sampleRate = 0;
};

// Text to speech through espeak-ng, an English voice at a clear reading pace. Synthesize blocks
// until the text is spoken into samples, so it belongs on a worker thread (SpeechService).
//
// espeak-ng keeps one voice and one output callback per process, so every synthesis in the
// process is serialised on one lock and the library is set up once, on first use. Without
// espeak-ng (the browser build) or without its voice data, every synthesis gives no samples
// and the reason is logged once.
class SpeechSynthesizer {
 public:
  // Speaking speed in words per minute: a little slower than the library's 175, for children
  // and slow readers.
  static constexpr int kWordsPerMinute = 150;

  // Whether this build has a synthesiser at all (the browser build has none, nor threads to run
  // one on). Cheap: sets nothing up.
  [[nodiscard]] static bool Built();
  // Whether speech can be made: built, and the library and its English voice start. Sets the
  // library up on first use (tens of milliseconds).
  [[nodiscard]] static bool Available();
  // `cancelled` is asked between blocks of samples; true ends the synthesis early with what was
  // made so far. Empty on failure.
  [[nodiscard]] static SpeechSamples Synthesize(std::string_view text,
                                                const std::function<bool()>& cancelled = {});
};

}  // namespace qr
