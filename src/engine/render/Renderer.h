#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Result.h"
#include "engine/render/RenderFrame.h"

namespace qr {

class DrawList2D;
class Engine;

// The OpenGL 3.3 core renderer. Per frame: the shadow map of the sun, the sky, opaque meshes,
// transparent meshes far to near, particles, then the interface overlay in submission order
// (alpha blended, clipped by each command's scissor). All GPU resources (programs, vertex
// arrays, textures keyed by Texture id and revision) are its own.
//
// Create, initialise, use and destroy it while its GL context is current.
class Renderer {
 public:
  struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int overlayCommands = 0;
  };

  Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  // Compiles the programs; the error names the shader that failed.
  [[nodiscard]] Status Initialize();

  // Builds the engine's frame (FrameBuilder) and draws it, with what canvases submitted to the
  // InterfaceOverlay service (emptied afterwards), into `framebuffer` (0: the window).
  void RenderEngineFrame(Engine& engine, int width, int height, uint32_t framebuffer = 0);
  // Draws a frame built elsewhere; `overlay` may be null.
  void Draw(const RenderFrame& frame, const DrawList2D* overlay, uint32_t framebuffer = 0);

  [[nodiscard]] const Statistics& LastStatistics() const;
  // The frame last built by RenderEngineFrame.
  [[nodiscard]] const RenderFrame& LastFrame() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace qr
