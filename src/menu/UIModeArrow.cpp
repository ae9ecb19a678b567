#include "menu/UIModeArrow.h"

#include "engine/anim/Animator.h"

namespace qr {

void UIModeArrow::InitializeModeArrow(int currentPlayerLeague) {
  if (!anim) return;
  if (static_cast<int>(leagueLocked) >= currentPlayerLeague) {
    anim->SetBool("IsArrowActive", false);
    return;
  }
  anim->SetBool("IsArrowActive", true);
  anim->SetBool(isRightSide ? "IsRightSide" : "IsLeftSide", true);
}

}  // namespace qr
