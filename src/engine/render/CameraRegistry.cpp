/*
 * Keeps borrowed camera pointers in enabling order without duplicates; removing a camera that is
 * not listed changes nothing.
 */
#include "engine/render/CameraRegistry.h"

#include <algorithm>

namespace qr {

void CameraRegistry::Add(Camera& camera) {
  if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end()) {
    _cameras.push_back(&camera);
  }
}

void CameraRegistry::Remove(const Camera& camera) {
  std::erase(_cameras, &camera);
}

}  // namespace qr
