/*
 * Keeps a renderer's material list usable: the first slot is created on demand or replaced in
 * place, and lookups by index do not grow the list.
 */
#include "engine/render/MeshRenderer.h"

namespace qr {

MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material)
    : _mesh(std::move(mesh)) {
  _materials.push_back(std::move(material));
}

Material& MeshRenderer::GetMaterial() {
  if (_materials.empty()) _materials.emplace_back();
  return _materials.front();
}

// Null past the end. The pointer aims into the vector, so don't hold it across SetMaterials.
Material* MeshRenderer::GetMaterial(size_t index) {
  return index < _materials.size() ? &_materials[index] : nullptr;
}

void MeshRenderer::SetMaterial(Material material) {
  for (const auto& [property, slot] : material.Textures()) {
    if (slot.texture) slot.texture->WarnIfShownUnloaded("material \"" + material.Name() + "\"");
  }
  if (_materials.empty()) {
    _materials.push_back(std::move(material));
  } else {
    _materials.front() = std::move(material);
  }
}

}  // namespace qr
