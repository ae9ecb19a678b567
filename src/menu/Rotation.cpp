#include "menu/Rotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace qr {

void Rotation::Update() {
  transform().Rotate(direction * GetTime().DeltaTime() * rSpeed);
}

}  // namespace qr
