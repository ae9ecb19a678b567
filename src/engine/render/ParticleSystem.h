#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/render/ParticleSettings.h"

namespace qr {

// One live particle, in world space.
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float startSize = 0.1f;
  glm::vec4 startColor{1.0f};
  // The current look: start values times their curves over the lifetime.
  float size = 0.1f;
  glm::vec4 color{1.0f};
  // Tumbling (confetti) or spinning (soft) about `axis`, in degrees.
  glm::vec3 axis{0.0f, 0.0f, 1.0f};
  float angle = 0.0f;
  float spin = 0.0f;
};

// CPU particles simulated every frame in world space from the object's position and rotation
// (emission goes along the object's +Y). Play starts a cycle of `duration` seconds with its
// bursts and steady rate; Stop ends emission and lets live particles finish.
class ParticleSystem : public Component {
 public:
  ParticleSystem() = default;
  explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}

  ParticleSettings settings;

  void Play();
  // Stops emitting; with `clear`, live particles vanish too.
  void Stop(bool clear = false);
  void Clear() { _particles.clear(); }
  // Emits `count` particles at once (beyond the bursts), even when not playing.
  void Emit(int count);
  // True from Play until Stop, or until a non-looping cycle has ended and its last particle died.
  [[nodiscard]] bool IsPlaying() const { return _playing; }
  [[nodiscard]] bool IsEmitting() const { return _emitting; }
  [[nodiscard]] const std::vector<Particle>& Particles() const { return _particles; }
  [[nodiscard]] int ParticleCount() const { return static_cast<int>(_particles.size()); }

  // Advances the simulation by `seconds` (Update does this with the frame time).
  void Simulate(float seconds);

  void Start() override;
  void Update() override;

 private:
  void Spawn();
  [[nodiscard]] float Range(const glm::vec2& range);
  [[nodiscard]] glm::vec4 ColorOverLife(float t) const;

  std::vector<Particle> _particles;
  std::mt19937 _random;
  bool _seeded = false;
  bool _playing = false;
  bool _emitting = false;
  // Seconds into the current cycle; bursts fire when it passes their time.
  float _cycleTime = 0.0f;
  size_t _nextBurst = 0;
  float _rateCarry = 0.0f;
};

}  // namespace qr
