#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

namespace qr {

class NameLabel;
class RectTransform;
class Scene;
class Text;

// One contestant's tag on the layer: a dark rounded plate with the name on it. The plate's
// pivot is its bottom centre, the point placed just above the head.
struct NameTag {
  Ref<RectTransform> plate;
  Ref<Text> text;
  // The computer badge at the plate's left: set for a computer-driven competitor only.
  Ref<RectTransform> badge;
};

// The screen-space layer the contestants' name labels are drawn on: one canvas per scene, under
// every other canvas of the game scene (the question, the answer buttons, the match interface),
// so a panel always covers the labels. Screen-space text is drawn at the screen's own pixel
// size, so a label stays crisp and readable at any distance, which a name rendered into a
// texture on a world-space quad would not be.
class NameLabelLayer : public Component {
 public:
  static constexpr int kSortOrder = -10;
  // Canvas units of the 720 x 1280 reference screen.
  static constexpr float kFontSize = 21.0f;
  static constexpr float kPaddingX = 10.0f;
  static constexpr float kPlateHeight = 28.0f;
  // The computer badge: a small screen on a stand, this wide, and the gap before the name.
  static constexpr float kBadgeWidth = 20.0f;
  static constexpr float kBadgeGap = 5.0f;
  static constexpr glm::vec4 kBadgeColor{0.55f, 0.90f, 1.0f, 1.0f};
  static constexpr glm::vec4 kPlateColor{0.05f, 0.06f, 0.12f, 0.55f};
  static constexpr glm::vec4 kTextColor{1.0f, 1.0f, 1.0f, 1.0f};

  // The layer of `scene`, created on first use.
  [[nodiscard]] static NameLabelLayer& Of(Scene& scene);

  // A new tag for `owner` on this layer, hidden until placed. The layer owns its objects and
  // removes them in the first late frame after the owner is gone.
  [[nodiscard]] NameTag CreateTag(NameLabel& owner);

  void Awake() override;
  void LateUpdate() override;

 private:
  struct Entry {
    Ref<NameLabel> owner;
    NameTag tag;
  };

  Sprite _plate;
  std::vector<Entry> _tags;
};

}  // namespace qr
