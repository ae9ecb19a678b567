#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;
class Image;

// The arrow beside a mode button that points the player to a mode once its league is reached.
class UIModeArrow : public Component {
 public:
  bool isRightSide = true;
  Enums::LeagueTypes leagueLocked = Enums::LeagueTypes::None;
  Ref<Image> image;
  Ref<Animator> anim;

  void InitializeModeArrow(int currentPlayerLeague);
};

}  // namespace qr
