/*
 * Builds a label over a row of picture slots and hands unlocked pictures to them. A slot's active
 * flag is the only record that it is taken: CreateStandard leaves the slots inactive, and
 * SetThemesImagesSprites activates one per picture and then recentres the row. Nothing here frees
 * a slot again, so pictures from an earlier call keep theirs.
 */
#include "menu/ThemesImagesManager.h"

#include "data/PictureLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menu/MenuIcons.h"
#include "menu/ThemeImage.h"

namespace qr {

std::string ThemesImagesManager::AnnouncementText(size_t count) {
  if (count == 0) return {};
  return std::string(kAnnouncement) + (count > 1 ? "s" : "");
}

ThemesImagesManager& ThemesImagesManager::CreateStandard(RectTransform& area, int slots) {
  Scene& scene = area.gameObject().GetScene();
  auto& manager = area.gameObject().AddComponent<ThemesImagesManager>();

  GameObject& label = scene.CreateGameObject("LeagueTrophyThemesText", &area.transform());
  auto& text = label.AddComponent<Text>();
  text.SetFontSize(40.0f);
  text.SetBold(true);
  text.SetAlignment(TextAnchor::MiddleCenter);
  text.SetShadow({0.0f, 0.0f, 0.0f, 0.45f}, {0.0f, -2.0f});
  text.SetRaycastTarget(false);
  // The label's centre is 75 + 48 = 123 units above the middle, which leaves 20 units between its
  // box and the top of the pictures.
  text.rectTransform().Place({0.5f, 0.5f}, {0.0f, kSlotSize * 0.5f + 48.0f}, {680.0f, 56.0f});
  manager.leagueTrophyThemesText = Ref<Text>(text);

  const MenuIcons icons(scene.GetEngine());
  // Centre of the leftmost slot. Three slots give -0.5 * 170 * 2 = -170, so the centres are -170,
  // 0 and 170.
  const float first = -0.5f * kSlotSpacing * static_cast<float>(slots - 1);
  for (int i = 0; i < slots; ++i) {
    GameObject& slot = scene.CreateGameObject("ThemeImage", &area.transform());
    auto& image = slot.AddComponent<Image>();
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    image.rectTransform().Place({0.5f, 0.5f}, {first + kSlotSpacing * static_cast<float>(i), 0.0f},
                                {kSlotSize, kSlotSize});
    // A white rounded frame over the picture's edge; a child, so it pops in with it.
    GameObject& frame = scene.CreateGameObject("Frame", &slot.transform());
    auto& frameImage = frame.AddComponent<Image>();
    frameImage.SetSprite(icons.FrameShape());
    frameImage.SetType(Image::Type::Sliced);
    frameImage.SetRaycastTarget(false);
    frameImage.rectTransform().Place({0.5f, 0.5f}, {0.0f, 0.0f},
                                     glm::vec2(kSlotSize + kFrameMargin));
    manager.themesImages.emplace_back(slot.AddComponent<ThemeImage>());
    slot.SetActive(false);
  }
  manager.centreShownSlots = true;
  return manager;
}

void ThemesImagesManager::SetThemesImagesSprites(const std::vector<PictureSprite>& sprites) {
  if (leagueTrophyThemesText) leagueTrophyThemesText->SetText(AnnouncementText(sprites.size()));
  for (const PictureSprite& sprite : sprites) {
    ThemeImage* freeSlot = nullptr;
    for (const Ref<ThemeImage>& slot : themesImages) {
      if (slot && !slot->gameObject().ActiveSelf()) {
        freeSlot = slot.Get();
        break;
      }
    }
    // The row is full.
    if (!freeSlot) continue;
    // The result is dropped on purpose: the slot pops in whether or not the picture could be read.
    // Loading has to come before the pop-in, which makes its sprite from this texture.
    if (pictures && sprite) (void)pictures->EnsureLoaded(*sprite);
    // Activating claims the slot, so the search for the next picture passes over it.
    freeSlot->gameObject().SetActive(true);
    freeSlot->ActivateImageAnimation(sprite);
  }
  if (centreShownSlots) CentreShownSlots();
}

void ThemesImagesManager::CentreShownSlots() {
  std::vector<RectTransform*> shown;
  for (const Ref<ThemeImage>& slot : themesImages) {
    if (!slot || !slot->gameObject().ActiveSelf()) continue;
    if (auto* rect = slot->gameObject().GetComponent<RectTransform>()) shown.push_back(rect);
  }
  // Two shown slots land on -85 and 85. With none shown, size() - 1 wraps to a huge number, but
  // the loop then runs zero times and the value goes unused.
  const float first = -0.5f * kSlotSpacing * static_cast<float>(shown.size() - 1);
  for (size_t i = 0; i < shown.size(); ++i) {
    const glm::vec2 at = shown[i]->AnchoredPosition();
    shown[i]->SetAnchoredPosition({first + kSlotSpacing * static_cast<float>(i), at.y});
  }
}

}  // namespace qr
