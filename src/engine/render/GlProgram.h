#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace qr {

class GpuTextureCache;
class Material;

// A linked GL program with its uniforms sorted into the renderer's ("u_...") and the material
// properties (everything else), whose initial values are the defaults for unset properties.
// Needs a current GL context for its whole life.
class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram();

  // `name` only labels errors ("render: shader Water: ...").
  [[nodiscard]] static Result<GlProgram> Build(const std::string& name, const std::string& vertex,
                                               const std::string& fragment);

  [[nodiscard]] uint32_t Id() const { return _id; }
  void Use() const;
  // -1 when the program has no such active uniform.
  [[nodiscard]] int Location(const char* name) const;

  // Sets every material uniform from `material` (or its default) and binds its textures to the
  // units from `firstUnit` on (unit 0 holds the shadow map).
  void ApplyMaterial(const Material& material, GpuTextureCache& textures, int firstUnit) const;

 private:
  struct Property {
    std::string name;
    int location = -1;
    uint32_t type = 0;
    std::array<float, 4> defaults{};
  };
  struct Sampler {
    std::string name;
    int location = -1;
    int scaleOffsetLocation = -1;
    int texelSizeLocation = -1;
  };

  void Introspect();

  uint32_t _id = 0;
  std::vector<Property> _properties;
  std::vector<Sampler> _samplers;
};

}  // namespace qr
