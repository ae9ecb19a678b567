#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// Number helpers with the rounding and clamping rules the game's arithmetic relies on. Single
// precision where the game's fields are floats: some documented results depend on it.
namespace qr::Mathf {

inline constexpr float kEpsilon = 1.17549435e-38f;

[[nodiscard]] inline float Clamp01(float value) {
  return std::clamp(value, 0.0f, 1.0f);
}

// Interpolation with the factor clamped to 0..1.
[[nodiscard]] inline float Lerp(float a, float b, float t) {
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * Clamp01(t);
}
[[nodiscard]] inline float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
[[nodiscard]] inline float InverseLerp(float a, float b, float value) {
  return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
// A normalised blend of rotations (normalised quaternion lerp along the shorter arc).
[[nodiscard]] inline glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t) {
  const float k = Clamp01(t);
  const glm::quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - k) + target * k);
}

// Banker's rounding: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
[[nodiscard]] inline float RoundHalfToEven(float value) {
  return std::nearbyint(value);
}
[[nodiscard]] inline int32_t RoundToInt(float value) {
  return static_cast<int32_t>(std::nearbyint(value));
}
[[nodiscard]] inline double RoundHalfToEven(double value) {
  return std::nearbyint(value);
}
// The whole part, toward zero.
[[nodiscard]] inline int32_t TruncateToInt(float value) {
  return static_cast<int32_t>(value);
}

[[nodiscard]] inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}
[[nodiscard]] inline glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target,
                                           float maxDistance) {
  const glm::vec3 delta = target - current;
  const float distance = std::sqrt(glm::dot(delta, delta));
  if (distance <= maxDistance || distance == 0.0f) return target;
  return current + delta / distance * maxDistance;
}
[[nodiscard]] inline bool Approximately(float a, float b) {
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), kEpsilon * 8.0f);
}

}  // namespace qr::Mathf
