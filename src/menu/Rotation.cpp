/*
 * Adds a turn scaled by frame time on each update, unless calm motion is on.
 */
#include "menu/Rotation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "match/PlayerAccess.h"

namespace qr {

void Rotation::Update() {
  if (IsCalmMotion(GetEngine())) return;
  transform().Rotate(direction * GetTime().DeltaTime() * rSpeed);
}

}  // namespace qr
