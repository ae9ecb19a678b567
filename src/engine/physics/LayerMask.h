#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qr {

// A set of layer names for ray casts ("Ball", "Ocean"); layers are the names objects carry.
class LayerMask {
 public:
  // Every layer.
  [[nodiscard]] static LayerMask Everything();
  // The layers named; none when the list is empty.
  [[nodiscard]] static LayerMask Of(std::initializer_list<std::string_view> layers);

  [[nodiscard]] bool Contains(std::string_view layer) const;

 private:
  bool _everything = false;
  std::vector<std::string> _layers;
};

}  // namespace qr
