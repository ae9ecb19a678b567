/*
 * Holds layer names, or a flag that stands for all of them, and answers membership by exact name.
 */
#include "engine/physics/LayerMask.h"

#include <algorithm>

namespace qr {

LayerMask LayerMask::Everything() {
  LayerMask mask;
  mask._everything = true;
  return mask;
}

LayerMask LayerMask::Of(std::initializer_list<std::string_view> layers) {
  LayerMask mask;
  for (std::string_view layer : layers)
    mask._layers.emplace_back(layer);
  return mask;
}

bool LayerMask::Contains(std::string_view layer) const {
  // The flag wins before the list is searched; a default mask contains nothing.
  return _everything || std::find(_layers.begin(), _layers.end(), layer) != _layers.end();
}

}  // namespace qr
