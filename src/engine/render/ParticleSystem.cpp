/*
 * Runs one particle effect on the CPU. Update passes the frame time to Simulate, which moves and
 * ages live particles, drops the expired ones, then emits new ones through Spawn from timed bursts
 * and a steady rate. Play rewinds the cycle and runs a zero-length step. Play and Emit share one
 * generator that is seeded once, so whichever runs first fixes the random sequence.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qr {

namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void ParticleSystem::Start() {
  if (settings.playOnAwake && !_playing) Play();
}

void ParticleSystem::Update() {
  Simulate(GetTime().DeltaTime());
}

void ParticleSystem::Play() {
  if (!_seeded) {
    const uint32_t seed =
        settings.seed != 0 ? settings.seed
                           : static_cast<uint32_t>(std::hash<std::string>{}(gameObject().Name()));
    _random.seed(seed);
    _seeded = true;
  }
  _playing = true;
  _emitting = true;
  _cycleTime = 0.0f;
  _nextBurst = 0;
  _rateCarry = 0.0f;
  // Bursts at time zero fire at once, so a Play followed by a render shows them.
  Simulate(0.0f);
}

// Simulate does not look at _playing, so particles left alive keep moving and expire normally
// after a stop.
void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  _playing = false;
  if (clear) _particles.clear();
}

void ParticleSystem::Emit(int count) {
  if (!_seeded) {
    _random.seed(settings.seed != 0 ? settings.seed : 1u);
    _seeded = true;
  }
  for (int i = 0; i < count; ++i)
    Spawn();
}

float ParticleSystem::Range(const glm::vec2& range) {
  const float t = std::uniform_real_distribution<float>(0.0f, 1.0f)(_random);
  return range.x + (range.y - range.x) * t;
}

// Keys must be in ascending time; outside their span the nearest end colour holds. With alpha 1 at
// 0.8 and 0 at 1.0, t = 0.9 gives 0.5.
glm::vec4 ParticleSystem::ColorOverLife(float t) const {
  const auto& keys = settings.colorOverLifetime;
  if (keys.empty()) return glm::vec4{1.0f};
  if (t <= keys.front().time) return keys.front().color;
  for (size_t i = 1; i < keys.size(); ++i) {
    if (t <= keys[i].time) {
      const float span = std::max(keys[i].time - keys[i - 1].time, 1e-6f);
      return glm::mix(keys[i - 1].color, keys[i].color, (t - keys[i - 1].time) / span);
    }
  }
  return keys.back().color;
}

void ParticleSystem::Spawn() {
  // At the cap the particle is dropped, not queued for later.
  if (static_cast<int>(_particles.size()) >= settings.maxParticles) return;
  const Transform& t = transform();
  const glm::vec3 up = t.Up();
  const glm::vec3 right = t.Right();
  const glm::vec3 forward = t.Forward();
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  glm::vec3 offset{0.0f};
  glm::vec3 direction = up;
  switch (settings.shape) {
    case ParticleSettings::Shape::Sphere:
    case ParticleSettings::Shape::Hemisphere: {
      glm::vec3 d{unit(_random), unit(_random), unit(_random)};
      // A near-zero vector has no direction and would normalize to NaN.
      if (glm::dot(d, d) < 1e-6f) d = {0.0f, 1.0f, 0.0f};
      d = glm::normalize(d);
      // Folded before the object's axes are applied, so the dome follows the object's own up.
      if (settings.shape == ParticleSettings::Shape::Hemisphere) d.y = std::abs(d.y);
      direction = right * d.x + up * d.y + forward * d.z;
      offset = direction * (settings.shapeRadius * std::abs(unit(_random)));
      break;
    }
    case ParticleSettings::Shape::Cone: {
      // The square root spreads directions over the cone's cross-section instead of crowding its
      // axis: a draw of 0.25 gives half the angle, 15 of 30 degrees.
      const float angle = glm::radians(settings.shapeAngle) * std::sqrt(std::abs(unit(_random)));
      const float around = std::numbers::pi_v<float> * unit(_random);
      const glm::vec3 sideways = right * std::cos(around) + forward * std::sin(around);
      direction = glm::normalize(up * std::cos(angle) + sideways * std::sin(angle));
      offset = sideways * (settings.shapeRadius * std::sqrt(std::abs(unit(_random))));
      break;
    }
    case ParticleSettings::Shape::Box: {
      const glm::vec3 h = settings.boxSize * 0.5f;
      offset = right * (h.x * unit(_random)) + up * (h.y * unit(_random)) +
               forward * (h.z * unit(_random));
      break;
    }
  }
  Particle p;
  p.position = t.Position() + offset;
  p.velocity = direction * Range(settings.startSpeed);
  // The floor keeps age / lifetime in Simulate from dividing by zero.
  p.lifetime = std::max(Range(settings.startLifetime), 0.01f);
  p.startSize = Range(settings.startSize);
  if (!settings.startColors.empty()) {
    auto pick = std::uniform_int_distribution<size_t>(0, settings.startColors.size() - 1);
    p.startColor = settings.startColors[pick(_random)];
  }
  glm::vec3 axis{unit(_random), unit(_random), unit(_random)};
  p.axis = glm::dot(axis, axis) > 1e-6f ? glm::normalize(axis) : glm::vec3{0.0f, 0.0f, 1.0f};
  p.angle = 180.0f * unit(_random);
  p.spin = Range(settings.spinSpeed);
  // Set here because Simulate won't touch this particle until its next step, and it may be drawn
  // before that.
  p.size = p.startSize * settings.sizeOverLifetime.x;
  p.color = p.startColor * ColorOverLife(0.0f);
  _particles.push_back(p);
}

void ParticleSystem::Simulate(float seconds) {
  seconds = std::max(seconds, 0.0f);
  // Age and move the live particles first, so new ones start at their birth place this frame.
  const glm::vec3 gravity{0.0f, -kGravity * settings.gravityModifier, 0.0f};
  // Exponential decay makes drag independent of the frame rate: at drag 1.2, one 0.5 s step keeps
  // 55% of the velocity, as do two 0.25 s steps.
  const float keep = std::exp(-settings.drag * seconds);
  for (Particle& p : _particles) {
    p.age += seconds;
    p.velocity = (p.velocity + gravity * seconds) * keep;
    p.position += p.velocity * seconds;
    p.angle += p.spin * seconds;
    const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    p.size = p.startSize * glm::mix(settings.sizeOverLifetime.x, settings.sizeOverLifetime.y, life);
    p.color = p.startColor * ColorOverLife(life);
  }
  // Done before emission, so expired particles free their places under maxParticles.
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

  if (_emitting) {
    _cycleTime += seconds;
    // Bursts must be listed in ascending time, as a later one blocks those behind it. A long step
    // can fire several.
    while (_nextBurst < settings.bursts.size() && settings.bursts[_nextBurst].time <= _cycleTime) {
      Emit(settings.bursts[_nextBurst].count);
      ++_nextBurst;
    }
    // The fraction carries over between steps: 10 per second at 0.05 s adds 0.5, so a particle
    // appears every second step.
    _rateCarry += settings.rateOverTime * seconds;
    while (_rateCarry >= 1.0f) {
      Spawn();
      _rateCarry -= 1.0f;
    }
    if (_cycleTime >= settings.duration) {
      if (settings.looping) {
        // The overshoot is kept so loops don't drift: 2.1 s into a 2 s cycle becomes 0.1. The new
        // cycle's bursts wait for the next step.
        _cycleTime = std::fmod(_cycleTime, std::max(settings.duration, 1e-3f));
        _nextBurst = 0;
      } else {
        _emitting = false;
      }
    }
  }
  if (_playing && !_emitting && _particles.empty()) _playing = false;
}

}  // namespace qr
