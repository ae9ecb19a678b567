#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Material;
class MeshRenderer;

// The water (or lava) surface the losers fall into: its texture scrolls for ever and, with
// waves on, it rises to y = -0.7 and sinks to y = -1.2 in turn. Its object is the trigger volume
// on the layer "Ocean" that catches falling contestants.
class Ocean : public Component {
 public:
  static constexpr const char* kLayer = "Ocean";
  // Heights of the surface at the top and the bottom of a wave, in scene units.
  static constexpr float kHighY = -0.7f;
  static constexpr float kLowY = -1.2f;

  bool isOceanWaves = false;
  // Seconds of one rise or one fall.
  float oceanLerpTime = 3.0f;
  // Texture offset per second of game time.
  float oceanYMovement = 0.1f;
  // Texture repeats across the surface.
  glm::vec2 tiled{125.0f, 125.0f};
  SequenceHandle upMoveHandle;
  SequenceHandle downMoveHandle;
  // Its own renderer, found at creation; `mat` is that renderer's first material.
  Ref<MeshRenderer> rend;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  // Restarts the rise (true) or the fall (false).
  void ToggleOceanPosMovement(bool isOceanToUp);
  [[nodiscard]] Sequence OceanPosMovement(bool isOceanToUp);

  // The renderer's first material; null without a renderer.
  [[nodiscard]] Material* mat() const;

 private:
  bool _wasEnabled = false;
};

}  // namespace qr
