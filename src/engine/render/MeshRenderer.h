#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace qr {

// Draws a mesh with its materials at its object's transform: material i draws sub-mesh i (the
// last material serves any further sub-meshes). The renderer's materials are its own copies:
// changing one changes this renderer only.
class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  // Shared: one procedural mesh serves many renderers and lives as long as any of them.
  MeshRenderer(std::shared_ptr<const Mesh> mesh, Material material);

  [[nodiscard]] const std::shared_ptr<const Mesh>& GetMesh() const { return _mesh; }
  void SetMesh(std::shared_ptr<const Mesh> mesh) { _mesh = std::move(mesh); }
  // A coarser stand-in drawn into the sun's shadow map alone (null: the mesh itself), with the
  // mesh's sub-meshes: a shadow map texel covers more than the facets it leaves out.
  [[nodiscard]] const std::shared_ptr<const Mesh>& ShadowMesh() const { return _shadowMesh; }
  void SetShadowMesh(std::shared_ptr<const Mesh> mesh) { _shadowMesh = std::move(mesh); }

  // The first material; a renderer without materials gets a default "Standard" one.
  [[nodiscard]] Material& GetMaterial();
  [[nodiscard]] Material* GetMaterial(size_t index);
  [[nodiscard]] const std::vector<Material>& Materials() const { return _materials; }
  void SetMaterial(Material material);
  void SetMaterials(std::vector<Material> materials) { _materials = std::move(materials); }

  // Editor values.
  bool castShadows = true;
  // Drawn only when visible to the camera's frustum; a false value draws always.
  bool frustumCulled = true;

 private:
  std::shared_ptr<const Mesh> _mesh;
  std::shared_ptr<const Mesh> _shadowMesh;
  std::vector<Material> _materials;
};

}  // namespace qr
