#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class CanvasGroup;
class MeshRenderer;

// The disc under a pawn's feet. Its visibility follows the canvas group on its own object, so
// the interface hides it the way it hides a panel (the presented player's marker goes to 0).
class GroundMarker : public Component {
 public:
  // Found on the same object at creation when unset.
  Ref<CanvasGroup> group;
  Ref<MeshRenderer> disc;

  void Awake() override;
  void LateUpdate() override;
};

}  // namespace qr
