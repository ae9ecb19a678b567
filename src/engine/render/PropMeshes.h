#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/Mesh.h"

namespace qr {

// Low-poly props built from the primitives. Colours live in the vertex colours, so one white
// "Standard" material shows them; a material colour tints them further.
class PropMeshes {
 public:
  // An answer door's frame: two posts and a lintel around an opening of width x height, standing
  // on y = 0, the opening facing -Z.
  [[nodiscard]] static std::shared_ptr<const Mesh> DoorFrame(float width = 2.0f,
                                                             float height = 3.0f,
                                                             float thickness = 0.3f);
  // A faceted ball resting on y = 0.
  [[nodiscard]] static std::shared_ptr<const Mesh> Ball(float radius = 0.5f);
  // A round platform of stacked tiers standing on y = 0, top at `height`.
  [[nodiscard]] static std::shared_ptr<const Mesh> Podium(float radius = 1.0f, float height = 0.5f,
                                                          int sides = 10);
  // A bent trunk with fronds, about 4 units tall, standing on y = 0.
  [[nodiscard]] static std::shared_ptr<const Mesh> PalmTree(uint32_t seed = 1);
  // A lumpy faceted stone about one unit across resting on y = 0; `seed` picks its shape.
  [[nodiscard]] static std::shared_ptr<const Mesh> Rock(uint32_t seed = 1,
                                                        const glm::vec4& color = {0.62f, 0.6f,
                                                                                  0.58f, 1.0f});
};

}  // namespace qr
