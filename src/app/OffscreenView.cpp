/*
 * Renders engine frames into an offscreen target and reads them back. Open builds the window,
 * renderer and target in turn, and touches the engine's services only once all three exist. Render
 * then overwrites the target, so ReadPixels gives the frame drawn last.
 */
#include "app/OffscreenView.h"

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/window/Window.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/render/RenderTarget.h"

namespace qr {

Result<std::unique_ptr<OffscreenView>> OffscreenView::Open(Engine& engine, int width, int height) {
  WindowSettings settings;
  settings.hidden = true;
  settings.resizable = false;
  settings.vsync = false;
  auto window = Window::Create(settings);
  if (!window) return window.GetError();
  // The constructor is private, which rules out make_unique here.
  std::unique_ptr<OffscreenView> view(new OffscreenView(width, height));
  view->_window = std::move(window).Value();
  if (Status ready = view->_renderer.Initialize(); !ready) return ready.GetError();
  view->_target = std::make_unique<RenderTarget>(width, height);
  if (!view->_target->Complete()) {
    return Error{fmt::format("render: cannot create a {}x{} offscreen target", width, height)};
  }
  // An existing Screen is resized in place, so pointers to it stay valid.
  if (Screen* screen = engine.GetService<Screen>()) {
    screen->SetSize(width, height);
  } else {
    engine.AddService(std::make_unique<Screen>(width, height));
  }
  engine.AddService(std::make_unique<InterfaceOverlay>());
  Input::Install(engine);
  return view;
}

// Defined here because unique_ptr needs the complete Window and RenderTarget types to delete them.
OffscreenView::~OffscreenView() = default;

void OffscreenView::Render(Engine& engine) {
  _renderer.RenderEngineFrame(engine, _width, _height, _target->Framebuffer());
}

std::vector<uint8_t> OffscreenView::ReadPixels() const {
  return ReadFramebufferPixels(_target->Framebuffer(), _width, _height);
}

}  // namespace qr
