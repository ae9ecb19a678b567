#pragma once

#include "engine/core/EngineService.h"
#include "engine/render/DrawList2D.h"

namespace qr {

// The interface drawn over the 3D scene this frame: what every canvas submitted, in order.
//
// Entry point for canvases: during the frame (Update, LateUpdate or a FramePhase::Render hook),
//   if (auto* overlay = engine.GetService<InterfaceOverlay>()) overlay->Submit(myDrawList);
// The list is copied, so the canvas may reuse its own at once; textures it names are borrowed
// until the frame is drawn. The renderer draws the collected list after the 3D scene (alpha
// blending, each command's scissor) and then empties it. Windowed and screenshot runs register
// this service; headless runs do not, so canvases there skip building draw lists.
class InterfaceOverlay : public EngineService {
 public:
  void Submit(const DrawList2D& list) {
    const auto base = static_cast<uint32_t>(_frame.vertices.size());
    _frame.vertices.insert(_frame.vertices.end(), list.vertices.begin(), list.vertices.end());
    for (DrawCommand2D command : list.commands) {
      command.firstVertex += base;
      _frame.commands.push_back(command);
    }
  }
  [[nodiscard]] const DrawList2D& Frame() const { return _frame; }
  void Clear() { _frame.Clear(); }

 private:
  DrawList2D _frame;
};

}  // namespace qr
