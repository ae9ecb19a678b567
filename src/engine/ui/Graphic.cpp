#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace qr {

void Graphic::Awake() {
  if (!gameObject().GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}

RectTransform& Graphic::rectTransform() const {
  // Added on first use too: Awake waits for the object to be active.
  if (auto* rect = gameObject().GetComponent<RectTransform>()) return *rect;
  return gameObject().AddComponent<RectTransform>();
}

}  // namespace qr
