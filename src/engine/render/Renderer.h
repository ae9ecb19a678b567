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
  // The passes of a frame, in drawing order: the sun's shadow map; the sky and opaque meshes;
  // transparent meshes and particles; the interface overlay.
  enum Pass { kShadowPass, kOpaquePass, kTransparentPass, kInterfacePass, kPassCount };

  struct Statistics {
    int drawCalls = 0;
    int triangles = 0;
    int shadowCasters = 0;
    int overlayCommands = 0;
    // Set only while pass timing is on (SetPassTiming), milliseconds of the last frame:
    // wall time of each pass finished on the GPU (glFinish before and after, so the passes
    // do not overlap), and the GPU's own elapsed time from GL timer queries (negative when
    // the driver gives none).
    double passMs[kPassCount] = {};
    double gpuPassMs[kPassCount] = {-1.0, -1.0, -1.0, -1.0};
    // The calling thread's own CPU time in each pass (what a software driver does there: vertex
    // shading, binning, state validation), negative where the platform does not tell.
    double callerPassMs[kPassCount] = {-1.0, -1.0, -1.0, -1.0};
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
  // Measures each pass of the following frames (Statistics::passMs, gpuPassMs). Each pass is
  // then finished on the GPU before the next begins, so timed frames are slower than others:
  // for profiling, never for the frame time itself.
  void SetPassTiming(bool on);
  // On (the default), the shadow casters that share a sub-mesh (a crowd's parts) go into the
  // shadow map as one instanced draw; off, each is drawn on its own. The map is the same.
  void SetInstancing(bool on);
  // The frame last built by RenderEngineFrame.
  [[nodiscard]] const RenderFrame& LastFrame() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace qr
