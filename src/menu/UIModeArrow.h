#pragma once

#include <glm/vec2.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class Image;

// The arrow beside a mode button that points the player to a mode once its league is reached.
// Its animator's states as laid out: hidden while "IsArrowActive" is off; on, it nudges
// towards its button, to the right ("IsRightSide") or to the left ("IsLeftSide").
class UIModeArrow : public Component {
 public:
  // Nudges per second and how far each goes, in canvas units.
  static constexpr float kNudgesPerSecond = 1.5f;
  static constexpr float kNudgeDistance = 14.0f;

  bool isRightSide = true;
  Enums::LeagueTypes leagueLocked = Enums::LeagueTypes::None;
  Ref<Image> image;
  Ref<Animator> anim;

  void InitializeModeArrow(int currentPlayerLeague);

  void Start() override;
  void LateUpdate() override;

 private:
  glm::vec2 _laidOut{0.0f};
  float _time = 0.0f;
};

}  // namespace qr
