#pragma once

namespace qr {

// Shared between a scene object and every Ref<T> to it, so a Ref can tell that its object is
// gone without a registry. Flipped once, when the object's destruction takes effect.
struct Liveness {
  bool alive = true;
};

}  // namespace qr
