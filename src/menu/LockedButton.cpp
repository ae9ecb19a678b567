#include "menu/LockedButton.h"

#include <algorithm>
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
#include "menu/MenuIcons.h"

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

// Locked look: the button under a deep purple veil light enough to leave its label readable,
// greyed icons, and a badge on the top left corner (clear of the label and of the "new" marker
// on the top right): the required league's trophy on a white disc with a gold padlock.
constexpr glm::vec4 kVeil{0.16f, 0.10f, 0.34f, 0.45f};
constexpr glm::vec4 kGreyed{0.55f, 0.55f, 0.62f, 1.0f};
constexpr glm::vec4 kBadge{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kBadgeEdge{0.16f, 0.10f, 0.34f, 0.35f};

}  // namespace

LockedButton& LockedButton::CreateStandard(Scene& scene, Button& button,
                                           Enums::LeagueTypes onLeagueTypeReq,
                                           std::vector<Sprite> trophySpritesByOrder,
                                           std::vector<Ref<Image>> whiteImages) {
  const UiSkin& skin = UiSkin::Of(scene.GetEngine());
  const MenuIcons icons(scene.GetEngine());
  Transform& at = button.transform();
  const UiRect area = button.gameObject().GetComponent<RectTransform>()
                          ? button.gameObject().GetComponent<RectTransform>()->Rect()
                          : UiRect{};
  const float height = area.Height() > 0.0f ? area.Height() : 84.0f;

  // The veil: the last child, so it draws over the whole button.
  RectTransform& veil = Place(scene, "LockVeil", at, {0.5f, 0.5f}, {0, 0}, {0, 0});
  veil.Stretch();
  // A chunky button's lip hangs below its face; the veil reaches down over it too.
  if (Transform* lip = at.Find("Lip")) {
    if (auto* lipRect = lip->gameObject().GetComponent<RectTransform>())
      veil.SetOffsetMin({0.0f, std::min(0.0f, lipRect->AnchoredPosition().y)});
  }
  Shape(veil, skin.ButtonShape(), kVeil);
  veil.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);

  // The badge, its centre a little inside the corner so it overhangs the button's edges.
  const float badge = height * 0.72f;
  RectTransform& disc = Place(scene, "LockBadge", veil.transform(), {0.0f, 1.0f},
                              {-badge * 0.30f, badge * 0.30f}, glm::vec2(badge));
  Shape(Place(scene, "Edge", disc.transform(), {0.5f, 0.5f}, {0, -3}, glm::vec2(badge)),
        skin.Disc(), kBadgeEdge);
  Shape(Place(scene, "Face", disc.transform(), {0.5f, 0.5f}, {0, 0}, glm::vec2(badge)), skin.Disc(),
        kBadge);
  Image& trophy = Shape(
      Place(scene, "LockTrophy", disc.transform(), {0.5f, 0.5f}, {0, 0}, glm::vec2(badge * 0.74f)),
      Sprite{}, glm::vec4(1.0f));
  trophy.SetPreserveAspect(true);
  // The padlock hangs off the badge's outer side, away from the label.
  (void)icons.Padlock(scene, disc.transform(), {0.0f, 0.0f}, {-badge * 0.24f, -badge * 0.12f},
                      badge * 0.58f);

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
