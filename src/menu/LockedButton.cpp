#include "menu/LockedButton.h"

#include <string>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiSkin.h"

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

namespace {

using UiBuild::Place;
using UiBuild::Shape;

// Locked look: the button under a deep purple veil, greyed icons, a gold padlock.
constexpr glm::vec4 kVeil{0.16f, 0.10f, 0.34f, 0.62f};
constexpr glm::vec4 kGreyed{0.55f, 0.55f, 0.62f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.16f, 1.0f};
constexpr glm::vec4 kGoldDark{0.80f, 0.52f, 0.08f, 1.0f};

}  // namespace

LockedButton& LockedButton::CreateStandard(Scene& scene, Button& button,
                                           Enums::LeagueTypes onLeagueTypeReq,
                                           std::vector<Sprite> trophySpritesByOrder,
                                           std::vector<Ref<Image>> whiteImages) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  Transform& at = button.transform();
  const UiRect area = button.gameObject().GetComponent<RectTransform>()
                          ? button.gameObject().GetComponent<RectTransform>()->Rect()
                          : UiRect{};
  const float height = area.Height() > 0.0f ? area.Height() : 84.0f;

  // The veil: the last child, so it draws over the whole button.
  RectTransform& veil = Place(scene, "LockVeil", at, {0.5f, 0.5f}, {0, 0}, {0, 0});
  veil.Stretch();
  Shape(veil, skin.ButtonShape(), kVeil);
  veil.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);

  // The league's trophy in the middle, and a padlock on the top right corner.
  const float trophySize = height * 0.72f;
  Image& trophy = Shape(
      Place(scene, "LockTrophy", veil.transform(), {0.5f, 0.5f}, {0, 0}, glm::vec2(trophySize)),
      Sprite{}, glm::vec4(1.0f));
  trophy.SetPreserveAspect(true);
  const float lock = height * 0.46f;
  RectTransform& padlock = Place(scene, "Padlock", veil.transform(), {1.0f, 1.0f},
                                 {-lock * 0.15f, -lock * 0.05f}, {lock, lock});
  Shape(Place(scene, "Shackle", padlock.transform(), {0.5f, 1.0f}, {0, 0},
              {lock * 0.7f, lock * 0.7f}),
        skin.RingShape(), kGoldDark);
  Shape(Place(scene, "Body", padlock.transform(), {0.5f, 0.0f}, {0, 0}, {lock, lock * 0.7f}),
        skin.ButtonShape(), kGold);
  Shape(Place(scene, "Keyhole", padlock.transform(), {0.5f, 0.0f}, {0, lock * 0.2f},
              glm::vec2(lock * 0.2f)),
        skin.Disc(), kGoldDark);

  for (const Ref<Image>& image : whiteImages) {
    if (image) image->SetColor(kGreyed);
  }
  auto& locked = button.gameObject().AddComponent<LockedButton>();
  locked.onLeagueTypeReq = onLeagueTypeReq;
  locked.buttonImages = std::move(whiteImages);
  locked.lockTrophyImage = Ref<Image>(trophy);
  locked.lockTrophyBackgroundImage = Ref<GameObject>(veil.gameObject());
  locked.trophySpritesByOrder = std::move(trophySpritesByOrder);
  return locked;
}

}  // namespace qr
