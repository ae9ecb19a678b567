#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace qr {

// What a particle system emits and how its particles move and look. Ranges are (min, max),
// drawn uniformly per particle; times in seconds of game time, distances in scene units.
struct ParticleSettings {
  struct Burst {
    float time = 0.0f;  // seconds after the start of each cycle
    int count = 10;
  };
  struct ColorKey {
    float time = 0.0f;  // 0 at birth, 1 at death
    glm::vec4 color{1.0f};
  };
  enum class Shape { Sphere, Hemisphere, Cone, Box };
  // Soft: round, camera-facing, fading edges (splash, poof). Confetti: flat rectangles that
  // tumble in 3D and flash as they turn.
  enum class Look { Soft, Confetti };

  float duration = 2.0f;
  bool looping = false;
  bool playOnAwake = true;
  glm::vec2 startLifetime{1.0f, 2.0f};
  glm::vec2 startSpeed{2.0f, 4.0f};
  glm::vec2 startSize{0.1f, 0.2f};
  // One is picked per particle; none means white.
  std::vector<glm::vec4> startColors;
  // Multiples of 9.81 units/s^2 downwards.
  float gravityModifier = 1.0f;
  // Share of velocity lost per second (air resistance), 0..a few.
  float drag = 0.0f;
  float rateOverTime = 0.0f;
  std::vector<Burst> bursts;
  Shape shape = Shape::Cone;
  float shapeAngle = 25.0f;  // cone half-angle in degrees, around the object's +Y
  float shapeRadius = 0.1f;  // emission from inside this radius
  glm::vec3 boxSize{1.0f};
  // Multiplies the start colour over the lifetime; empty means no change.
  std::vector<ColorKey> colorOverLifetime;
  // Size factor at birth and at death, blended linearly.
  glm::vec2 sizeOverLifetime{1.0f, 1.0f};
  // Degrees per second of tumbling (confetti) or spinning (soft).
  glm::vec2 spinSpeed{0.0f, 0.0f};
  int maxParticles = 400;
  Look look = Look::Soft;
  bool additive = false;
  // Seed of the system's own generator (it never draws from the game's), 0 to derive one from
  // the object's name.
  uint32_t seed = 0;

  // A burst of tumbling paper in party colours, shot upwards.
  [[nodiscard]] static ParticleSettings Confetti();
  // Water drops thrown up and out, falling back.
  [[nodiscard]] static ParticleSettings Splash();
  // A puff of smoke that swells and fades.
  [[nodiscard]] static ParticleSettings Poof();
};

}  // namespace qr
