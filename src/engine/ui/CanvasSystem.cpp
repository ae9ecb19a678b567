#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace qr {

CanvasSystem& CanvasSystem::Of(Engine& engine) {
  if (auto* system = engine.GetService<CanvasSystem>()) return *system;
  return engine.AddService(std::make_unique<CanvasSystem>());
}

void CanvasSystem::Register(Canvas& canvas) {
  if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
    _canvases.emplace_back(canvas);
  }
}

void CanvasSystem::Unregister(Canvas& canvas) {
  std::erase_if(_canvases, [&](const Ref<Canvas>& ref) { return !ref || ref == &canvas; });
}

std::vector<Canvas*> CanvasSystem::RootCanvases() const {
  std::vector<Canvas*> roots;
  for (const Ref<Canvas>& ref : _canvases) {
    Canvas* canvas = ref.Get();
    if (!canvas || !canvas->IsActiveAndEnabled()) continue;
    const Transform* parent = canvas->transform().Parent();
    if (parent && parent->gameObject().GetComponentInParent<Canvas>()) continue;
    roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    return a->SortOrder() < b->SortOrder();
  });
  return roots;
}

const DrawList2D& CanvasSystem::BuildDrawList() {
  _drawList.Clear();
  for (Canvas* canvas : RootCanvases()) {
    const DrawList2D& list = canvas->BuildDrawList();
    const auto base = static_cast<uint32_t>(_drawList.vertices.size());
    _drawList.vertices.insert(_drawList.vertices.end(), list.vertices.begin(), list.vertices.end());
    for (DrawCommand2D command : list.commands) {
      command.firstVertex += base;
      _drawList.commands.push_back(command);
    }
  }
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
