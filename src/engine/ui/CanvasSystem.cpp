/*
 * Keeps the list of enabled canvases and treats them as one interface for drawing and hit-testing.
 * Of creates the service once and adds its frame hooks then; canvases reach it through Register
 * and Unregister. BuildDrawList and Raycast both work from RootCanvases, one in ascending order
 * and the other in reverse, so what is drawn last is hit first.
 */
#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/InterfaceOverlay.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputBridge.h"

namespace qr {

CanvasSystem& CanvasSystem::Of(Engine& engine) {
  if (auto* system = engine.GetService<CanvasSystem>()) return *system;
  CanvasSystem& system = engine.AddService(std::make_unique<CanvasSystem>());
  system.InstallInputHook(engine);
  engine.AddFrameHook(FramePhase::Render, [](Engine& e) {
    auto* overlay = e.GetService<InterfaceOverlay>();
    auto* canvases = e.GetService<CanvasSystem>();
    if (overlay && canvases) overlay->Submit(canvases->BuildDrawList());
  });
  return system;
}

void CanvasSystem::Register(Canvas& canvas) {
  // A canvas is listed once. One that was unregistered and returns goes to the end, which changes
  // its place among equal sort orders.
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
    _canvases.emplace_back(canvas);
  }
}

void CanvasSystem::Unregister(Canvas& canvas) {
  // References whose canvas is gone are swept out as well.
  std::erase_if(_canvases, [&](const Ref<Canvas>& ref) { return !ref || ref == &canvas; });
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : _canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    const Transform* parent = canvas->transform().Parent();
    // The search starts at the parent so that the canvas cannot find itself.
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    roots.push_back(canvas);
  }
  // Stability is what keeps registration order between equal sort orders.
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortOrder() < b->SortOrder();
  });
  return roots;
}

void CanvasSystem::InstallInputHook(Engine& engine) {
  _inputHook = engine.AddFrameHook(FramePhase::Input, [this](Engine& e) {
    // The bridge must read the Input service after its own hook applied the frame's events.
    // Hooks run in the order they were added, so the first time the service is seen this hook
    // moves itself behind it (the service's state is then at most the one not yet read).
    if (!_inputHookFollowsInput && e.GetService<Input>()) {
      _inputHookFollowsInput = true;
      e.RemoveFrameHook(_inputHook);
      InstallInputHook(e);
    }
    InputBridge::Pump(e);
  });
}

const DrawList2D& CanvasSystem::BuildDrawList() {
  _drawList.Clear();
  const std::vector<Canvas*> roots = RootCanvases();
  for (Canvas* canvas : roots) {
    const DrawList2D& list = canvas->BuildDrawList();
    const auto base = static_cast<uint32_t>(_drawList.vertices.size());
    _drawList.vertices.insert(_drawList.vertices.end(), list.vertices.begin(), list.vertices.end());
    for (DrawCommand2D command : list.commands) {
      // Commands index their own canvas's vertices. If 300 vertices are already merged,
      // firstVertex 0 becomes 300. The command is a copy, so the canvas's own list stays
      // unchanged.
      command.firstVertex += base;
      _drawList.commands.push_back(command);
    }
  }
  // Culling runs after the merge, so it is given the canvases together; with no roots there is no
  // screen size to pass.
  if (_cullsOverdraw && !roots.empty()) _culling.Apply(_drawList, roots.front()->ScreenSize());
  return _drawList;
}

Graphic* CanvasSystem::Raycast(const glm::vec2& screenPoint) const {
  const std::vector<Canvas*> roots = RootCanvases();
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

}  // namespace qr
