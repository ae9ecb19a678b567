/*
 * Generates shapes centred on the origin by computing vertices with outward normals and letting
 * MeshBuilder orient the triangles to match. Spheres, capsules and cylinder sides are profiles
 * turned about Y by one shared routine, while boxes are put together face by face from a table of
 * directions. Faceted and Tinted instead start from a finished mesh and return a new one, leaving
 * the source unchanged. Segment, ring and subdivision counts that are too low are raised to a
 * usable minimum before any division by them.
 */
#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/render/MeshBuilder.h"

namespace qr {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// One point of a profile revolved about Y: distance from the axis, height, and the outward
// normal in the (radial, up) plane.
struct ProfilePoint {
  float radius;
  float y;
  glm::vec2 normal;
};

// Turns the profile into a grid with one row per point and joins neighbouring rows with quads.
// Each row has segments + 1 vertices: the last lies on the first but carries u = 1 instead of 0,
// so the texture does not run backwards across the seam. With 8 segments that is 9 vertices a row.
void Lathe(MeshBuilder& builder, const std::vector<ProfilePoint>& profile, int segments) {
  const uint32_t base = static_cast<uint32_t>(builder.VertexCount());
  const int rows = static_cast<int>(profile.size());
  for (int i = 0; i < rows; ++i) {
    const ProfilePoint& p = profile[static_cast<size_t>(i)];
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(phi);
      const float s = std::sin(phi);
      builder.AddVertex({p.radius * c, p.y, p.radius * s},
                        glm::normalize(glm::vec3{p.normal.x * c, p.normal.y, p.normal.x * s}),
                        {static_cast<float>(j) / static_cast<float>(segments),
                         static_cast<float>(i) / static_cast<float>(std::max(rows - 1, 1))});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(segments + 1);
  for (int i = 0; i + 1 < rows; ++i) {
    for (int j = 0; j < segments; ++j) {
      const uint32_t a = base + static_cast<uint32_t>(i) * stride + static_cast<uint32_t>(j);
      // Where a row has radius 0 its vertices coincide, and the builder drops the half of each
      // quad that collapses there.
      builder.AddQuadFacingNormals(a, a + 1, a + stride + 1, a + stride);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(MeshBuilder& builder, float radius, float y, float facing, int segments) {
  const glm::vec3 normal{0.0f, facing, 0.0f};
  const uint32_t center = builder.AddVertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(builder.VertexCount());
  for (int j = 0; j <= segments; ++j) {
    const float phi = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    builder.AddVertex({radius * std::cos(phi), y, radius * std::sin(phi)}, normal,
                      {0.5f + 0.5f * std::cos(phi), 0.5f + 0.5f * std::sin(phi)});
  }
  for (int j = 0; j < segments; ++j) {
    // The corner order is the same for both facings; the builder turns the triangles over when the
    // normal points down.
    builder.AddTriangleFacingNormals(center, first + static_cast<uint32_t>(j),
                                     first + static_cast<uint32_t>(j) + 1);
  }
}

// One face of a box: `normal` outward, `up` the face's upward direction as a viewer sees it.
void BoxFace(MeshBuilder& builder, const glm::vec3& half, const glm::vec3& normal,
             const glm::vec3& up) {
  // This is the viewer's right when looking at the face from outside. It has unit length only if
  // up is perpendicular to the normal: for normal (0, 0, -1) and up (0, 1, 0) it is (1, 0, 0).
  const glm::vec3 right = glm::cross(up, -normal);
  // Multiplying by the half sizes component by component picks the one along the axis, so the same
  // code serves boxes with unequal sides.
  const glm::vec3 center = normal * half;
  const glm::vec3 u = right * half;
  const glm::vec3 v = up * half;
  const uint32_t a = builder.AddVertex(center - u - v, normal, {0.0f, 0.0f});
  const uint32_t b = builder.AddVertex(center - u + v, normal, {0.0f, 1.0f});
  const uint32_t c = builder.AddVertex(center + u + v, normal, {1.0f, 1.0f});
  const uint32_t d = builder.AddVertex(center + u - v, normal, {1.0f, 0.0f});
  builder.AddQuadFacingNormals(a, b, c, d);
}

struct FaceFrame {
  glm::vec3 normal;
  glm::vec3 up;
};

// Both vectors in a row must be unit axes at right angles, because the right direction and the
// half sizes are derived from them. The top and bottom faces use Z as their up, since Y is their
// normal.
constexpr std::array<FaceFrame, 6> kBoxFaces = {{
    {{0, 0, -1}, {0, 1, 0}},
    {{0, 0, 1}, {0, 1, 0}},
    {{1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}},
}};

// Coordinates along one axis of a rounded box: a quarter arc at each end, nothing between.
std::vector<float> RoundedAxis(float half, float radius, int segments) {
  std::vector<float> values;
  for (int k = 0; k <= segments; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments);
    values.push_back(-(half - radius) - radius * std::cos(t));
  }
  for (int k = 0; k <= segments; ++k) {
    const float t = 0.5f * kPi * static_cast<float>(k) / static_cast<float>(segments);
    values.push_back((half - radius) + radius * std::sin(t));
  }
  return values;
}

}  // namespace

// Each face gets its own four vertices, 24 in all, so normals are not shared across an edge.
std::shared_ptr<const Mesh> MeshFactory::Box(const glm::vec3& size) {
  MeshBuilder builder;
  for (const FaceFrame& face : kBoxFaces)
    BoxFace(builder, size * 0.5f, face.normal, face.up);
  return builder.Build("Box");
}

std::shared_ptr<const Mesh> MeshFactory::RoundedBox(const glm::vec3& size, float radius,
                                                    int segments) {
  const glm::vec3 half = size * 0.5f;
  // A radius above the smallest half size would make the inner box negative; at that limit the box
  // is fully rounded along its shortest axis.
  radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
  segments = std::max(segments, 1);
  // Without a radius the surface and inner box coincide, leaving no offset to take a normal from.
  if (radius <= 1e-5f) return Box(size);
  MeshBuilder builder;
  // The finished surface is the set of points exactly one radius away from this smaller box.
  const glm::vec3 inner = half - glm::vec3{radius};
  for (const FaceFrame& face : kBoxFaces) {
    const glm::vec3 right = glm::cross(face.up, -face.normal);
    // The half sizes along the face's right and up axes.
    const float halfU = std::abs(glm::dot(right, half));
    const float halfV = std::abs(glm::dot(face.up, half));
    const std::vector<float> us = RoundedAxis(halfU, radius, segments);
    const std::vector<float> vs = RoundedAxis(halfV, radius, segments);
    const uint32_t base = static_cast<uint32_t>(builder.VertexCount());
    for (float v : vs) {
      for (float u : us) {
        // Each grid point starts on the sharp box, is clamped to the inner box, and is then placed
        // one radius from there. With half 1 and radius 0.2, the corner (1, 1, 1) clamps to (0.8,
        // 0.8, 0.8) and ends near 0.915 on each axis. In the flat middle only the face's own axis
        // is clamped, so the point stays where it was.
        const glm::vec3 onCube = face.normal * half + right * u + face.up * v;
        const glm::vec3 core = glm::clamp(onCube, -inner, inner);
        // The difference cannot be zero, because along the face normal the point lies a full
        // radius outside the inner box.
        const glm::vec3 n = glm::normalize(onCube - core);
        builder.AddVertex(core + n * radius, n,
                          {u / (2.0f * halfU) + 0.5f, v / (2.0f * halfV) + 0.5f});
      }
    }
    const uint32_t stride = static_cast<uint32_t>(us.size());
    for (uint32_t j = 0; j + 1 < vs.size(); ++j) {
      for (uint32_t i = 0; i + 1 < stride; ++i) {
        const uint32_t a = base + j * stride + i;
        builder.AddQuadFacingNormals(a, a + 1, a + stride + 1, a + stride);
      }
    }
  }
  return builder.Build("RoundedBox");
}

// The profile runs from the bottom pole at -90 degrees to the top pole at +90, giving rings + 1
// rows. With the minimum of 2 rings these are the two poles and the equator.
std::shared_ptr<const Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float theta = -0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back(
        {radius * std::cos(theta), radius * std::sin(theta), {std::cos(theta), std::sin(theta)}});
  }
  MeshBuilder builder;
  Lathe(builder, profile, segments);
  return builder.Build("Sphere");
}

std::shared_ptr<const Mesh> MeshFactory::IcoSphere(float radius, int subdivisions) {
  // Every level multiplies the triangles by four: 20, 80, 320, 1280, then 5120 at the upper limit
  // of 4.
  subdivisions = std::clamp(subdivisions, 0, 4);
  // The golden ratio, about 1.618, places the twelve corners of a regular icosahedron on three
  // crossed rectangles.
  const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
  std::vector<glm::vec3> points = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0},
                                   {0, -1, t}, {0, 1, t}, {0, -1, -t}, {0, 1, -t},
                                   {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  // Points are kept at unit length through the subdivision, so each can serve as its own normal;
  // the radius is applied only when vertices are added.
  for (glm::vec3& p : points)
    p = glm::normalize(p);
  std::vector<std::array<uint32_t, 3>> faces = {
      {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
      {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
      {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
  for (int level = 0; level < subdivisions; ++level) {
    std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      // Ordering the pair makes an edge give the same key from both of its triangles, so they
      // share one midpoint.
      const auto key = std::minmax(a, b);
      const auto it = midpoints.find(key);
      if (it != midpoints.end()) return it->second;
      // The midpoint of a chord lies inside the sphere; normalizing pushes it out to the surface.
      points.push_back(glm::normalize(points[a] + points[b]));
      const uint32_t index = static_cast<uint32_t>(points.size() - 1);
      midpoints.emplace(key, index);
      return index;
    };
    std::vector<std::array<uint32_t, 3>> finer;
    for (const auto& f : faces) {
      const uint32_t ab = midpoint(f[0], f[1]);
      const uint32_t bc = midpoint(f[1], f[2]);
      const uint32_t ca = midpoint(f[2], f[0]);
      // Three triangles keep one old corner each and the fourth joins the midpoints.
      finer.push_back({f[0], ab, ca});
      finer.push_back({f[1], bc, ab});
      finer.push_back({f[2], ca, bc});
      finer.push_back({ab, bc, ca});
    }
    faces = std::move(finer);
  }
  MeshBuilder builder;
  for (const glm::vec3& p : points) {
    const float u = 0.5f + std::atan2(p.z, p.x) / (2.0f * kPi);
    // Rounding can leave y slightly beyond 1, for which asin would return NaN.
    const float v = 0.5f + std::asin(std::clamp(p.y, -1.0f, 1.0f)) / kPi;
    builder.AddVertex(p * radius, p, {u, v});
  }
  for (const auto& f : faces)
    builder.AddTriangleFacingNormals(f[0], f[1], f[2]);
  // Vertices are shared up to here, with smooth normals that serve only to orient the triangles;
  // this step replaces them with face normals.
  return Faceted(*builder.Build("IcoSphere"));
}

std::shared_ptr<const Mesh> MeshFactory::Capsule(float radius, float height, int segments,
                                                 int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 1);
  // The height includes both round ends, so it cannot be less than the diameter; a smaller value
  // gives a sphere.
  height = std::max(height, 2.0f * radius);
  // Half the length of the straight part: radius 0.09 and height 0.5 leave 0.16 on each side of
  // the centre.
  const float straight = height * 0.5f - radius;
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float theta =
        -0.5f * kPi + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(theta),
                       -straight + radius * std::sin(theta),
                       {std::cos(theta), std::sin(theta)}});
  }
  // The lower half ends and this one begins at angle 0, with equal radius and normal, so the band
  // Lathe puts between those two rows is the straight side. When there is no straight part the two
  // rows coincide and the band is dropped.
  for (int i = 0; i <= rings; ++i) {
    const float theta = 0.5f * kPi * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({radius * std::cos(theta),
                       straight + radius * std::sin(theta),
                       {std::cos(theta), std::sin(theta)}});
  }
  MeshBuilder builder;
  Lathe(builder, profile, segments);
  return builder.Build("Capsule");
}

std::shared_ptr<const Mesh> MeshFactory::Cylinder(float bottomRadius, float topRadius, float height,
                                                  int segments) {
  segments = std::max(segments, 3);
  const float half = height * 0.5f;
  // Perpendicular to the slanted side in the (radial, up) plane. Equal radii give a horizontal
  // normal; bottom 1, top 0 and height 1 give (0.71, 0.71).
  const glm::vec2 side = glm::normalize(glm::vec2{height, bottomRadius - topRadius});
  MeshBuilder builder;
  Lathe(builder, {{bottomRadius, -half, side}, {topRadius, half, side}}, segments);
  // An end with radius 0 is the tip of a cone and needs no disc.
  if (topRadius > 0.0f) Cap(builder, topRadius, half, 1.0f, segments);
  if (bottomRadius > 0.0f) Cap(builder, bottomRadius, -half, -1.0f, segments);
  return builder.Build("Cylinder");
}

// The grid lies in XZ, with u along X and v along Z. With 2 subdivisions it has 3 x 3 vertices and
// 8 triangles.
std::shared_ptr<const Mesh> MeshFactory::Plane(const glm::vec2& size, int subdivisions) {
  subdivisions = std::max(subdivisions, 1);
  MeshBuilder builder;
  const glm::vec3 up{0.0f, 1.0f, 0.0f};
  for (int j = 0; j <= subdivisions; ++j) {
    for (int i = 0; i <= subdivisions; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
      const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
      builder.AddVertex({(u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y}, up, {u, v});
    }
  }
  const uint32_t stride = static_cast<uint32_t>(subdivisions + 1);
  for (uint32_t j = 0; j < static_cast<uint32_t>(subdivisions); ++j) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(subdivisions); ++i) {
      const uint32_t a = j * stride + i;
      builder.AddQuadFacingNormals(a, a + 1, a + stride + 1, a + stride);
    }
  }
  return builder.Build("Plane");
}

// Stands in the XY plane and faces -Z, with triangles for that side only.
std::shared_ptr<const Mesh> MeshFactory::Quad(const glm::vec2& size) {
  MeshBuilder builder;
  const glm::vec3 n{0.0f, 0.0f, -1.0f};
  const glm::vec2 h = size * 0.5f;
  const uint32_t a = builder.AddVertex({-h.x, -h.y, 0.0f}, n, {0.0f, 0.0f});
  const uint32_t b = builder.AddVertex({-h.x, h.y, 0.0f}, n, {0.0f, 1.0f});
  const uint32_t c = builder.AddVertex({h.x, h.y, 0.0f}, n, {1.0f, 1.0f});
  const uint32_t d = builder.AddVertex({h.x, -h.y, 0.0f}, n, {1.0f, 0.0f});
  builder.AddQuadFacingNormals(a, b, c, d);
  return builder.Build("Quad");
}

// Gives each triangle three vertices of its own so that a normal need not be shared with its
// neighbours. The result has as many vertices as indices.
std::shared_ptr<const Mesh> MeshFactory::Faceted(const Mesh& mesh) {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  const std::vector<uint32_t>& source = mesh.Indices();
  vertices.reserve(source.size());
  indices.reserve(source.size());
  for (size_t i = 0; i + 2 < source.size(); i += 3) {
    MeshVertex a = mesh.Vertices()[source[i]];
    MeshVertex b = mesh.Vertices()[source[i + 1]];
    MeshVertex c = mesh.Vertices()[source[i + 2]];
    glm::vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    const float length = glm::length(n);
    // A triangle without area keeps its first corner's normal. It is not dropped, because that
    // would shift the indices after it.
    n = length > 1e-12f ? n / length : a.normal;
    a.normal = b.normal = c.normal = n;
    for (const MeshVertex& v : {a, b, c}) {
      indices.push_back(static_cast<uint32_t>(vertices.size()));
      vertices.push_back(v);
    }
  }
  // Index positions match the source one for one, so its sub-mesh ranges still fit.
  return std::make_shared<const Mesh>(mesh.Name(), std::move(vertices), std::move(indices),
                                      mesh.SubMeshes());
}

// Colours multiply what is already there, so repeated tints combine. The copy gets a new id, and
// the renderer can tell it from the source.
std::shared_ptr<const Mesh> MeshFactory::Tinted(const Mesh& mesh, const glm::vec4& color) {
  std::vector<MeshVertex> vertices = mesh.Vertices();
  for (MeshVertex& v : vertices)
    v.color *= color;
  return std::make_shared<const Mesh>(mesh.Name(), std::move(vertices), mesh.Indices(),
                                      mesh.SubMeshes());
}

}  // namespace qr
