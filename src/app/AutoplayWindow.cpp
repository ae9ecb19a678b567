/*
 * Draws the engine's frames into a window and slows the run to real time. Open makes the window
 * first, then the object, whose constructor sets up the services and the frame hook, and last
 * initializes the renderer. From then on the engine calls OnFrameEnd in its Present phase, which
 * handles events, follows the window's size, draws, swaps and waits.
 */
#include "app/AutoplayWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/Renderer.h"

namespace qr {

Result<std::unique_ptr<AutoplayWindow>> AutoplayWindow::Open(Engine& engine, double frameTime) {
  auto window = Window::Create(WindowSettings{});
  if (!window) return window.GetError();
  std::unique_ptr<AutoplayWindow> shown(
      new AutoplayWindow(engine, std::move(window).Value(), frameTime));
  // On failure `shown` goes out of scope here, and the destructor takes back the hook the
  // constructor already added.
  if (Status ready = shown->_renderer->Initialize(); !ready) return ready.GetError();
  return shown;
}

AutoplayWindow::AutoplayWindow(Engine& engine, std::unique_ptr<Window> window, double frameTime)
    : _engine(engine),
      _window(std::move(window)),
      _renderer(std::make_unique<Renderer>()),
      _frameTime(frameTime) {
  if (Screen* screen = engine.GetService<Screen>()) {
    screen->SetSize(_window->DrawableWidth(), _window->DrawableHeight());
  } else {
    engine.AddService(
        std::make_unique<Screen>(_window->DrawableWidth(), _window->DrawableHeight()));
  }
  if (!engine.GetService<InterfaceOverlay>()) {
    engine.AddService(std::make_unique<InterfaceOverlay>());
  }
  (void)Input::Install(engine);
  _lastTicks = SDL_GetPerformanceCounter();
  _hook = engine.AddFrameHook(FramePhase::Present, [this](Engine&) { OnFrameEnd(); });
}

AutoplayWindow::~AutoplayWindow() {
  // The hook captures `this`, so it must be gone before the object is.
  _engine.RemoveFrameHook(_hook);
  _renderer.reset();
}

void AutoplayWindow::OnFrameEnd() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT) _engine.RequestQuit();
    if (auto* input = _engine.GetService<Input>()) input->ProcessSdlEvent(event);
  }
  Screen* screen = _engine.GetService<Screen>();
  if (screen) screen->SetSize(_window->DrawableWidth(), _window->DrawableHeight());
  const int width = screen ? screen->Width() : _window->DrawableWidth();
  const int height = screen ? screen->Height() : _window->DrawableHeight();
  _renderer->RenderEngineFrame(_engine, width, height, 0);
  _window->Swap();
  // Real time keeps up with game time, so the run can be followed by eye.
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto spent = static_cast<double>(SDL_GetPerformanceCounter() - _lastTicks) / frequency;
  // The cast drops part milliseconds: 4 ms spent of a 1/60 s frame leaves 12.67 ms and waits 12.
  if (spent < _frameTime) SDL_Delay(static_cast<Uint32>((_frameTime - spent) * 1000.0));
  // Taken after the wait, so the wait does not count as time spent by the next frame.
  _lastTicks = SDL_GetPerformanceCounter();
}

}  // namespace qr
