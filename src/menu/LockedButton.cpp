#include "menu/LockedButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace qr {

void LockedButton::Awake() {
  if (Button* found = gameObject().GetComponent<Button>()) button = Ref<Button>(*found);
}

void LockedButton::Start() {
  if (onLeagueTypeReq == Enums::LeagueTypes::None) {
    Unlock();
    return;
  }
  if (_unlocked) return;
  if (button) button->SetInteractable(false);
  const int index = static_cast<int>(onLeagueTypeReq) - 1;
  if (lockTrophyImage && index >= 0 && index < static_cast<int>(trophySpritesByOrder.size())) {
    lockTrophyImage->SetSprite(trophySpritesByOrder[static_cast<size_t>(index)]);
  }
}

void LockedButton::Unlock() {
  _unlocked = true;
  if (button) button->SetInteractable(true);
  for (const Ref<Image>& image : buttonImages) {
    if (image) image->SetColor(glm::vec4(1.0f));
  }
  if (lockTrophyBackgroundImage) {
    if (auto* group = lockTrophyBackgroundImage->GetComponent<CanvasGroup>()) group->SetAlpha(0.0f);
  }
}

}  // namespace qr
