#pragma once

#include <memory>

#include "engine/core/Result.h"

namespace qr {

class Engine;
class Renderer;
class Window;

// Shows an autoplay run in a window so it can be watched: every frame of the engine is drawn at
// its end, window events are handled (closing the window ends the run), and frames are paced to
// the frame time in real time. Without it the autoplay runs headless, as fast as it can.
class AutoplayWindow {
 public:
  // Opens the window and adds the frame hook; the error says why there is no window.
  [[nodiscard]] static Result<std::unique_ptr<AutoplayWindow>> Open(Engine& engine,
                                                                    double frameTime);
  AutoplayWindow(const AutoplayWindow&) = delete;
  AutoplayWindow& operator=(const AutoplayWindow&) = delete;
  ~AutoplayWindow();

 private:
  AutoplayWindow(Engine& engine, std::unique_ptr<Window> window, double frameTime);
  void OnFrameEnd();

  Engine& _engine;
  std::unique_ptr<Window> _window;
  // After the window: its GL objects go before the context does.
  std::unique_ptr<Renderer> _renderer;
  double _frameTime;
  unsigned long long _lastTicks = 0;
  int _hook = 0;
};

}  // namespace qr
