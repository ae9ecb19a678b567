#include "contestants/GroundMarker.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"

namespace qr {

void GroundMarker::Awake() {
  if (!group) group = gameObject().GetComponent<CanvasGroup>();
  if (!disc) disc = gameObject().GetComponent<MeshRenderer>();
}

void GroundMarker::LateUpdate() {
  // Below a hundredth of opacity the disc would not be seen anyway.
  if (disc && group) disc->SetEnabled(group->Alpha() > 0.01f);
}

}  // namespace qr
