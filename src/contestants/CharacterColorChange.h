#pragma once

#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class MeshRenderer;

// Recolours a character model: the first body material of each renderer shows `color` through
// its emission (at 70 %), its base colour set to white.
class CharacterColorChange : public Component {
 public:
  static constexpr std::string_view kBodyMaterialPrefix = "M_Player_Body";

  std::vector<Ref<MeshRenderer>> rends;

  // RGBA, 0..1 per channel.
  void SetNewColor(const glm::vec4& color);
};

}  // namespace qr
