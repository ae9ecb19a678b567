/*
 * Scrolls the surface texture from game time and, with waves on, moves the object up and down by
 * two sequences that start each other. The first enabling sets the tiling and starts the rise.
 */
#include "match/Ocean.h"

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/sequence/Wait.h"

namespace qr {

void Ocean::Awake() {
  if (!rend) rend = gameObject().GetComponent<MeshRenderer>();
}

Material* Ocean::mat() const {
  return rend ? &rend->GetMaterial() : nullptr;
}

void Ocean::OnEnable() {
  if (_wasEnabled) return;
  _wasEnabled = true;
  if (Material* material = mat()) material->SetTextureScale(Material::kMainTexture, tiled);
  if (isOceanWaves) ToggleOceanPosMovement(true);
}

void Ocean::Update() {
  if (Material* material = mat()) {
    material->SetTextureOffset(Material::kMainTexture,
                               {0.0f, GetTime().GameTime() * oceanYMovement});
  }
}

void Ocean::ToggleOceanPosMovement(bool isOceanToUp) {
  // Stopping the same direction first keeps two rises, or two falls, from moving the object at
  // once.
  SequenceHandle& handle = isOceanToUp ? upMoveHandle : downMoveHandle;
  StopSequence(handle);
  handle = StartSequence(OceanPosMovement(isOceanToUp));
}

Sequence Ocean::OceanPosMovement(bool isOceanToUp) {
  // Starts from the present height, so a restarted leg does not jump. From -1.2 to -0.7, halfway
  // through the time gives -0.95.
  const glm::vec3 start = transform().Position();
  const glm::vec3 target{start.x, isOceanToUp ? kHighY : kLowY, start.z};
  float t = 0.0f;
  while (t < oceanLerpTime) {
    transform().SetPosition(Mathf::Lerp(start, target, Mathf::Clamp01(t / oceanLerpTime)));
    t += GetTime().DeltaTime();
    co_await NextFrame();
  }
  // The loop ends without drawing the full time, so the exact height is set here.
  transform().SetPosition(target);
  // The next leg is started from inside this one; its handle replaces the other direction's.
  ToggleOceanPosMovement(!isOceanToUp);
}

}  // namespace qr
