#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class MeshRenderer;
class Texture;

// An answer ball (the platform in front of a door); its collider lies on the layer "Ball".
class Ball : public Component {
 public:
  static constexpr const char* kLayer = "Ball";
  // The trigger of the ball's animator: the ball was chosen, or is the revealed answer.
  static constexpr const char* kIsSelected = "IsSelected";

  // The answer index, 0 to 3.
  int ballIndex = 0;
  std::vector<Ref<MeshRenderer>> doorsRenderers;

  QR_SCENE_REFERENCES(doorsRenderers)

  // Shows `tex` on every renderer of the answer's door.
  void UpdateDoorTexture(const std::shared_ptr<Texture>& tex);
};

}  // namespace qr
