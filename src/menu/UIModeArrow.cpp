/*
 * Shows an arrow once the player's league is high enough and swings it towards its button.
 * InitializeModeArrow stores the decision in the animator's flags, and LateUpdate reads them back
 * each frame to set alpha and position. Each nudge is an offset from the place Start recorded, so
 * the movement cannot drift.
 */
#include "menu/UIModeArrow.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/PlayerAccess.h"

namespace qr {

void UIModeArrow::InitializeModeArrow(int currentPlayerLeague) {
  if (!anim) return;
  // The league must lie above the locked one: with leagueLocked at 2, a player at 2 sees no arrow
  // and a player at 3 does.
  if (static_cast<int>(leagueLocked) >= currentPlayerLeague) {
    anim->SetBool("IsArrowActive", false);
    return;
  }
  anim->SetBool("IsArrowActive", true);
  anim->SetBool(isRightSide ? "IsRightSide" : "IsLeftSide", true);
}

void UIModeArrow::Start() {
  if (auto* rect = gameObject().GetComponent<RectTransform>()) _laidOut = rect->AnchoredPosition();
}

void UIModeArrow::LateUpdate() {
  const bool isActive = anim && anim->GetBool("IsArrowActive");
  if (auto* group = gameObject().GetComponent<CanvasGroup>()) {
    group->SetAlpha(isActive ? 1.0f : 0.0f);
  } else if (image) {
    glm::vec4 color = image->Color();
    color.a = isActive ? 1.0f : 0.0f;
    image->SetColor(color);
  }
  auto* rect = gameObject().GetComponent<RectTransform>();
  if (!isActive || rect == nullptr) return;
  _time += GetTime().DeltaTime();
  // With neither side flag set, the arrow counts as pointing right.
  const bool toRight = anim->GetBool("IsRightSide") || !anim->GetBool("IsLeftSide");
  // Calm motion: the arrow points without nudging.
  const float distance = IsCalmMotion(GetEngine()) ? 0.0f : kNudgeDistance;
  // Swings smoothly from 0 to 14 units and back, 1.5 times a second: the far point comes after a
  // third of a second, where the cosine is -1.
  const float nudge =
      distance * 0.5f * (1.0f - std::cos(_time * kNudgesPerSecond * 2.0f * 3.14159265f));
  rect->SetAnchoredPosition(_laidOut + glm::vec2(toRight ? nudge : -nudge, 0.0f));
}

}  // namespace qr
