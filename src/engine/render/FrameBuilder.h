#pragma once

#include "engine/render/RenderFrame.h"

namespace qr {

class Camera;
class Engine;

// Builds a RenderFrame from the loaded scene and the kept scene: the main camera's matrices for
// a target of width x height pixels, the sun, the first RenderSettings, every active
// MeshRenderer inside the view (sorted), and the particles as camera-facing triangles. No GL.
class FrameBuilder {
 public:
  // Reuses `frame`'s buffers; without an active camera the frame has hasCamera false and no
  // items.
  static void Build(const Engine& engine, int width, int height, RenderFrame& frame);
};

}  // namespace qr
