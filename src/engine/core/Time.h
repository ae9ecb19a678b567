#pragma once

#include <cstdint>

namespace qr {

// Game time as the game reads it. Advanced once at the start of every frame; constant while the
// frame runs, so everything in one frame sees the same time.
class Time {
 public:
  // Seconds of game time since the engine started; 0 before the first frame.
  [[nodiscard]] float GameTime() const { return static_cast<float>(_gameTime); }
  // The same in double precision, for schedulers that compare sums of many frame times.
  [[nodiscard]] double GameTimeExact() const { return _gameTime; }
  // Seconds the current frame advanced the game time (a fixed 1/60 headless, usually).
  [[nodiscard]] float DeltaTime() const { return static_cast<float>(_deltaTime); }
  // Frames begun so far; 0 before the first frame, 1 during the first.
  [[nodiscard]] int64_t FrameCount() const { return _frameCount; }

  void BeginFrame(double deltaTime) {
    _deltaTime = deltaTime;
    _gameTime += deltaTime;
    ++_frameCount;
  }

 private:
  double _gameTime = 0.0;
  double _deltaTime = 0.0;
  int64_t _frameCount = 0;
};

}  // namespace qr
