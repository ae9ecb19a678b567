/*
 * Passes text to a worker thread and plays the samples it returns from a frame hook. Speak numbers
 * each request and stores the number in `_wanted`; Work synthesises it, and OnFrame accepts the
 * result only if its number is still the wanted one. Changing `_wanted` is therefore enough to
 * cancel work at any stage.
 */
#include "access/SpeechService.h"

#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "services/SoundManager.h"

namespace qr {

SpeechService& SpeechService::Install(Engine& engine) {
  if (SpeechService* running = engine.GetService<SpeechService>()) return *running;
  const bool synthesise = !engine.Settings().headless && SpeechSynthesizer::Built();
  return engine.AddService(std::make_unique<SpeechService>(engine, synthesise));
}

SpeechService::SpeechService(Engine& engine, bool synthesise)
    : _engine(engine), _synthesise(synthesise) {
  _frameHook = _engine.AddFrameHook(FramePhase::Input, [this](Engine&) { OnFrame(); });
}

SpeechService::~SpeechService() {
  // The engine removes its services before its hooks, so the hook is still there to remove. The
  // audio device may already be gone: its channels hold the clip alive, nothing is stopped here.
  _engine.RemoveFrameHook(_frameHook);
  _wanted = 0;  // a synthesis under way gives up at its next check
  {
    // Set under the lock so the worker cannot check the flag, miss the notification and then sleep
    // forever, which would hang the join.
    const std::lock_guard<std::mutex> hold(_lock);
    _stopping = true;
  }
  _wake.notify_one();
  if (_worker.joinable()) _worker.join();
}

void SpeechService::Speak(std::string text) {
  CutPlayback();
  if (!_synthesise || text.empty()) {
    _wanted = 0;
    return;
  }
  // Counting starts at 1, since 0 means no request.
  const uint64_t request = ++_nextRequest;
  _requestedText = text;
  // Must precede the hand-over below: a worker that woke first would find another number wanted
  // and abandon this request.
  _wanted = request;
  {
    const std::lock_guard<std::mutex> hold(_lock);
    // There is one waiting slot, so a newer text overwrites one the worker has not yet taken.
    _pendingText = std::move(text);
    _pendingRequest = request;
  }
  if (!_worker.joinable()) {
    _worker = std::thread([this] { Work(); });
  }
  _wake.notify_one();
}

void SpeechService::Stop() {
  // Cleared before the lock is taken: a worker finishing now either sees 0 and keeps nothing, or
  // has already stored its result, which is discarded below.
  _wanted = 0;
  {
    const std::lock_guard<std::mutex> hold(_lock);
    _pendingRequest = 0;
    _finishedRequest = 0;
  }
  CutPlayback();
}

bool SpeechService::IsPreparing() const {
  return _wanted.load() != 0;
}

bool SpeechService::IsSpeaking() const {
  return _playing && _engine.GetTime().GameTimeExact() < _playEnd;
}

void SpeechService::OnFrame() {
  if (_playing && (!SoundOn() || !IsSpeaking())) CutPlayback();
  const uint64_t wanted = _wanted.load();
  if (wanted == 0) return;
  SpeechSamples samples;
  {
    const std::lock_guard<std::mutex> hold(_lock);
    if (_finishedRequest != wanted) return;
    samples = std::move(_finished);
    _finishedRequest = 0;
  }
  _wanted = 0;
  // Recorded before the sound check, so the last text and clip are updated even when nothing is
  // played.
  _lastText = _requestedText;
  _lastClip = AudioClip::FromMono16("Speech", samples.mono, samples.sampleRate);
  if (!SoundOn() || _lastClip->FrameCount() == 0) return;
  if (AudioDevice* device = _engine.GetService<AudioDevice>()) {
    _voice = device->Play(_lastClip, false, 1.0f, AudioBus::Effects);
  }
  _playing = true;
  _playEnd = _engine.GetTime().GameTimeExact() + _lastClip->Length();
}

void SpeechService::Work() {
  while (true) {
    std::string text;
    uint64_t request = 0;
    {
      std::unique_lock<std::mutex> hold(_lock);
      _wake.wait(hold, [this] { return _stopping || _pendingRequest != 0; });
      if (_stopping) return;
      text = std::move(_pendingText);
      request = _pendingRequest;
      _pendingRequest = 0;
    }
    // _wanted is atomic: read without the lock while the synthesis runs.
    const auto abandoned = [&] { return _wanted.load() != request; };
    SpeechSamples samples = SpeechSynthesizer::Synthesize(text, abandoned);
    const std::lock_guard<std::mutex> hold(_lock);
    // Checked again because the request may have changed after the last cancel check. If request 2
    // replaced 1 meanwhile, the samples of 1 are dropped and the loop takes 2.
    if (_wanted.load() == request) {
      _finished = std::move(samples);
      _finishedRequest = request;
    }
  }
}

bool SpeechService::SoundOn() const {
  const SoundManager* sound = SoundManager::Instance();
  return sound == nullptr || sound->IsSoundOn();
}

void SpeechService::CutPlayback() {
  if (_playing) {
    if (AudioDevice* device = _engine.GetService<AudioDevice>()) device->Stop(_voice);
  }
  _voice = {};
  _playing = false;
}

}  // namespace qr
