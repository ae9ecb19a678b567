/*
 * Turns a camera's placement and lens into view and projection matrices, and converts between
 * screen pixels and world space with them. Each conversion takes its matrix from
 * ViewProjectionMatrix, which rebuilds it only when its inputs change, and its pixel size from
 * PixelSize, so the two directions agree. Enabling puts the camera in the engine's registry and
 * disabling takes it out; Main searches only that registry.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <limits>
#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/CameraRegistry.h"

namespace qr {

namespace {

constexpr glm::vec2 kHeadlessScreen{720.0f, 1280.0f};

}  // namespace

glm::vec2 Camera::PixelSize() const {
  // A zero width or height falls through to the fixed size, so Aspect never divides by zero.
  if (const Screen* screen = GetEngine().GetService<Screen>()) {
    if (screen->Width() > 0 && screen->Height() > 0) {
      return {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    }
  }
  return kHeadlessScreen;
}

float Camera::Aspect() const {
  const glm::vec2 size = PixelSize();
  return size.x / size.y;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  const glm::mat4 world =
      glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
  // The flip must come after the inverse: a point 5 units ahead has z = +5 in camera space and
  // becomes -5, which GL sees as in front.
  return glm::scale(glm::mat4(1.0f), {1.0f, 1.0f, -1.0f}) * glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix() const {
  return ProjectionMatrix(Aspect());
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  const float nearPlane = std::max(nearClipPlane, 1e-4f);
  // Keeps far beyond near, or the depth range would collapse: near 0.3 with far 0.1 gives far
  // 0.3003.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspective(glm::radians(fieldOfView), aspect, nearPlane, farPlane);
}

glm::mat4 Camera::ViewProjectionMatrix() const {
  const Transform& t = transform();
  const glm::quat rotation = t.Rotation();
  const ViewProjectionInputs inputs{t.Position(),
                                    {rotation.x, rotation.y, rotation.z, rotation.w},
                                    {fieldOfView, nearClipPlane, farClipPlane, Aspect()}};
  // Any new value that affects the matrices must join the inputs, or a stale matrix is returned.
  // Aspect is among them, so a resize that changes the proportions rebuilds it.
  if (!_viewProjectionKept || !(inputs == _viewProjectionInputs)) {
    _viewProjection = ProjectionMatrix() * ViewMatrix();
    _viewProjectionInputs = inputs;
    _viewProjectionKept = true;
  }
  return _viewProjection;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
  const glm::vec2 size = PixelSize();
  const glm::mat4 inverse = glm::inverse(ViewProjectionMatrix());
  const float x = 2.0f * screenPoint.x / size.x - 1.0f;
  // Y flips because pixels run down and GL runs up: on a height of 1280, y = 0 gives 1 and y =
  // 1280 gives -1.
  const float y = 1.0f - 2.0f * screenPoint.y / size.y;
  glm::vec4 nearPoint = inverse * glm::vec4{x, y, -1.0f, 1.0f};
  glm::vec4 farPoint = inverse * glm::vec4{x, y, 1.0f, 1.0f};
  nearPoint /= nearPoint.w;
  farPoint /= farPoint.w;
  return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  const glm::vec2 size = PixelSize();
  const glm::vec4 clip = ViewProjectionMatrix() * glm::vec4(world, 1.0f);
  // Avoids dividing by zero for points level with the camera.
  const float w = std::abs(clip.w) < 1e-7f ? 1e-7f : clip.w;
  const glm::vec2 ndc{clip.x / w, clip.y / w};
  const float distance = glm::dot(world - transform().Position(), transform().Forward());
  return {(ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, distance};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screenPoint) const {
  const Ray ray = ScreenPointToRay(glm::vec2{screenPoint});
  // The ray leaves the near plane; walk it until the distance along Forward is z.
  const glm::vec3 forward = transform().Forward();
  const float along = glm::dot(ray.direction, forward);
  if (along <= 1e-7f) return ray.origin;
  const float start = glm::dot(ray.origin - transform().Position(), forward);
  // Off-centre rays need more length for the same depth: z 10, start 0.3 and along 0.97 walk 9.7 /
  // 0.97 = 10 units.
  return ray.GetPoint((screenPoint.z - start) / along);
}

void Camera::OnEnable() {
  CameraRegistry* registry = GetEngine().GetService<CameraRegistry>();
  if (!registry) registry = &GetEngine().AddService(std::make_unique<CameraRegistry>());
  registry->Add(*this);
}

void Camera::OnDisable() {
  if (CameraRegistry* registry = GetEngine().GetService<CameraRegistry>()) registry->Remove(*this);
}

Camera* Camera::Main(const Engine& engine) {
  const CameraRegistry* registry = engine.GetService<CameraRegistry>();
  if (!registry) return nullptr;
  Camera* tagged = nullptr;
  Camera* lowest = nullptr;
  for (Camera* camera : registry->Cameras()) {
    if (!tagged && camera->gameObject().Tag() == "MainCamera") tagged = camera;
    // The strict comparison lets the camera enabled first win a tie.
    if (!lowest || camera->depth < lowest->depth) lowest = camera;
  }
  return tagged ? tagged : lowest;
}

}  // namespace qr
