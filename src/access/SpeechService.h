#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "access/SpeechSynthesizer.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/EngineService.h"

namespace qr {

class AudioClip;
class Engine;

// Reads text aloud: a question and its answers (SpokenText), on the player's request or when a
// round opens with read-aloud on. The text is synthesised off the main thread and the finished
// clip plays on the engine's audio device, on the effects bus, at most one at a time: a new
// request replaces what is being prepared or spoken. Silent while the game's sound is off (the
// settings' switch or an advertisement); turning the sound off cuts a running speech.
//
// Threads: the game runs on one thread, and so does everything here but one worker that only
// calls SpeechSynthesizer. The worker and the main thread share nothing but the request and the
// finished samples, both under `_lock`; the clip is made, played and dropped on the main thread,
// so no engine object is ever touched by the worker. The worker starts at the first request and
// is stopped and joined when the service ends (a running synthesis is cancelled first).
//
// Headless runs synthesise nothing: there is no one to hear it, and a run stays deterministic.
class SpeechService : public EngineService {
 public:
  // Adds the service to `engine` unless it has one; it synthesises only in a run with a window,
  // in a build with a synthesiser.
  static SpeechService& Install(Engine& engine);

  // `synthesise` false: every request is dropped at once.
  SpeechService(Engine& engine, bool synthesise);
  ~SpeechService() override;

  [[nodiscard]] bool Synthesises() const { return _synthesise; }

  // Never blocks: the speech starts in a later frame, when its samples are ready.
  void Speak(std::string text);
  // Drops the request being prepared and cuts the speech playing.
  void Stop();

  // A request is being synthesised or waits for its frame.
  [[nodiscard]] bool IsPreparing() const;
  // The last clip is playing (on game time, as the engine's sources do).
  [[nodiscard]] bool IsSpeaking() const;
  // The clip of the last finished request, kept for a repeat of the same text.
  [[nodiscard]] const std::shared_ptr<const AudioClip>& LastClip() const { return _lastClip; }
  [[nodiscard]] const std::string& LastText() const { return _lastText; }

 private:
  // Main thread, each frame: takes finished samples, starts their clip, follows the sound.
  void OnFrame();
  void Work();
  [[nodiscard]] bool SoundOn() const;
  void CutPlayback();

  Engine& _engine;
  bool _synthesise;
  int _frameHook = 0;

  // Main thread only.
  std::string _requestedText;
  std::string _lastText;
  std::shared_ptr<const AudioClip> _lastClip;
  AudioVoice _voice;
  bool _playing = false;
  double _playEnd = 0.0;  // game time the clip ends
  uint64_t _nextRequest = 0;

  // Shared with the worker.
  mutable std::mutex _lock;
  std::condition_variable _wake;
  bool _stopping = false;  // set once, when the service ends
  std::string _pendingText;
  uint64_t _pendingRequest = 0;  // 0: none waiting
  SpeechSamples _finished;
  uint64_t _finishedRequest = 0;  // 0: none finished
  // The request the player still wants; 0 after Stop. The worker gives up on any other.
  std::atomic<uint64_t> _wanted{0};

  // Stopped and joined by the destructor, before the state it uses goes away. (A plain thread:
  // the browser toolchain's C++ library has no std::jthread; there the worker never starts.)
  std::thread _worker;
};

}  // namespace qr
