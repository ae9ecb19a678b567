/*
 * Resets a path to invalid, without corners, polygons or mesh generation.
 */
#include "engine/nav/NavMeshPath.h"

namespace qr {

void NavMeshPath::ClearCorners() {
  _status = NavMeshPathStatus::PathInvalid;
  _corners.clear();
  _polygons.clear();
  _generation = 0;
}

}  // namespace qr
