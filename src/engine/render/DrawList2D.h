#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace qr {

class Material;
class Texture;

// Interface drawing for one frame, produced by the canvas and drawn by the renderer on top of the
// 3D scene, in order. Positions are in screen pixels (origin top left, y down); colours are
// straight (not premultiplied) RGBA 0..1. Texture coordinates (0, 0) are the texture's top-left
// pixel. Textures are borrowed for the frame; null draws white.
struct Vertex2D {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct DrawCommand2D {
  const Texture* texture = nullptr;
  uint32_t firstVertex = 0;
  uint32_t vertexCount = 0;  // a multiple of 3: triangles
  // Scissor rectangle in screen pixels (x, y, width, height); width 0 means none.
  glm::vec4 clip{0.0f};
  // Alpha-only texture (a glyph atlas): the texture's red channel scales the colour's alpha.
  bool alphaMask = false;
  // An interface material drawn with this command, borrowed for the frame; null for plain
  // textured triangles. The renderer understands "Blur" ("BlurX", "BlurY": radius in texels).
  const Material* material = nullptr;
};

class DrawList2D {
 public:
  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Appends triangles, merging with the previous command when the state matches.
  void AddTriangles(const Texture* texture, const Vertex2D* first, uint32_t count,
                    bool alphaMask = false, const glm::vec4& clip = glm::vec4{0.0f}) {
    if (count == 0) return;
    if (commands.empty() || commands.back().texture != texture ||
        commands.back().alphaMask != alphaMask || commands.back().clip != clip ||
        commands.back().material != nullptr) {
      commands.push_back({texture, static_cast<uint32_t>(vertices.size()), 0, clip, alphaMask});
    }
    vertices.insert(vertices.end(), first, first + count);
    commands.back().vertexCount += count;
  }
  // Triangles drawn with an interface material (never merged with neighbours).
  void AddTrianglesWithMaterial(const Material* material, const Texture* texture,
                                const Vertex2D* first, uint32_t count,
                                const glm::vec4& clip = glm::vec4{0.0f}) {
    if (count == 0) return;
    commands.push_back(
        {texture, static_cast<uint32_t>(vertices.size()), count, clip, false, material});
    vertices.insert(vertices.end(), first, first + count);
  }
  // A quad from corners in order top-left, top-right, bottom-right, bottom-left.
  void AddQuad(const Texture* texture, const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4],
               const glm::vec4& color, bool alphaMask = false,
               const glm::vec4& clip = glm::vec4{0.0f}) {
    const Vertex2D v[6] = {{corners[0], uvs[0], color}, {corners[1], uvs[1], color},
                           {corners[2], uvs[2], color}, {corners[0], uvs[0], color},
                           {corners[2], uvs[2], color}, {corners[3], uvs[3], color}};
    AddTriangles(texture, v, 6, alphaMask, clip);
  }

  std::vector<Vertex2D> vertices;
  std::vector<DrawCommand2D> commands;
};

}  // namespace qr
