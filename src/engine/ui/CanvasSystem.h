#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineService.h"
#include "engine/core/Ref.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/OverdrawCulling.h"

namespace qr {

class Canvas;
class Engine;
class Graphic;

// Every enabled canvas of the engine, for the renderer (one draw list for the whole interface)
// and for hit-testing across canvases. Canvases register themselves while enabled.
//
// Created with the engine's first canvas, it installs two frame hooks: in FramePhase::Input the
// InputBridge (Input service to EventSystem), and in FramePhase::Render the submission of the
// whole interface to the renderer's InterfaceOverlay service, when that service exists (windowed
// and screenshot runs; headless runs build no draw lists).
class CanvasSystem : public EngineService {
 public:
  // The engine's canvas system, created (with its frame hooks) on first use.
  [[nodiscard]] static CanvasSystem& Of(Engine& engine);

  void Register(Canvas& canvas);
  void Unregister(Canvas& canvas);

  // Root canvases (not inside another canvas), in drawing order: ascending sort order, then
  // registration order.
  [[nodiscard]] std::vector<Canvas*> RootCanvases() const;

  // The interface of this frame: every root canvas's list appended in drawing order, less what
  // never reaches a pixel (OverdrawCulling). What the renderer draws on top of the 3D scene;
  // valid until the next call.
  const DrawList2D& BuildDrawList();
  // On by default; off, the list is every canvas's in full (to compare pictures).
  [[nodiscard]] bool CullsOverdraw() const { return _cullsOverdraw; }
  void SetCullsOverdraw(bool value) { _cullsOverdraw = value; }

  // The topmost graphic at a screen point across canvases (highest sort order first), or null.
  [[nodiscard]] Graphic* Raycast(const glm::vec2& screenPoint) const;
  // Is the point over any element that takes the pointer (a visible raycast target under groups
  // that block raycasts)? The game asks this before treating a tap as a tap on the 3D scene.
  [[nodiscard]] bool IsPointerOverInterface(const glm::vec2& screenPoint) const {
    return Raycast(screenPoint) != nullptr;
  }

 private:
  void InstallInputHook(Engine& engine);

  std::vector<Ref<Canvas>> _canvases;
  int _inputHook = 0;
  bool _inputHookFollowsInput = false;
  DrawList2D _drawList;
  OverdrawCulling _culling;
  bool _cullsOverdraw = true;
};

}  // namespace qr
