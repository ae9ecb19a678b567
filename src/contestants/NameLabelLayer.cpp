#include "contestants/NameLabelLayer.h"

#include <algorithm>

#include "contestants/NameLabel.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ProceduralSprites.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

namespace qr {

NameLabelLayer& NameLabelLayer::Of(Scene& scene) {
  if (auto* layer = scene.FindObjectOfType<NameLabelLayer>(true)) return *layer;
  GameObject& root = scene.CreateGameObject("NameLabelLayer");
  auto& canvas = root.AddComponent<Canvas>();
  canvas.SetReferenceResolution({720.0f, 1280.0f});
  canvas.SetSortOrder(kSortOrder);
  return root.AddComponent<NameLabelLayer>();
}

void NameLabelLayer::Awake() {
  _plate = ProceduralSprites::RoundedRect(kPlateHeight * 0.5f);
}

void NameLabelLayer::LateUpdate() {
  // Here rather than in the label's own teardown: when the whole scene goes, the label may be
  // torn down before this layer, and an object queued for destruction then would outlive it.
  std::erase_if(_tags, [this](const Entry& entry) {
    if (entry.owner && entry.tag.plate) return false;
    if (entry.tag.plate) Destroy(entry.tag.plate->gameObject());
    return true;
  });
  if (!GetEngine().LooksShown()) return;
  // Far labels first, so where two overlap the nearer one is drawn over it (depths from the
  // labels' last placing).
  std::stable_sort(_tags.begin(), _tags.end(), [](const Entry& a, const Entry& b) {
    return a.owner->Depth() > b.owner->Depth();
  });
  for (size_t i = 0; i < _tags.size(); ++i) {
    Transform& plate = _tags[i].tag.plate->transform();
    if (plate.SiblingIndex() != static_cast<int>(i)) plate.SetSiblingIndex(static_cast<int>(i));
  }
}

NameTag NameLabelLayer::CreateTag(NameLabel& owner) {
  Scene& scene = gameObject().GetScene();
  RectTransform& plate = UiBuild::Place(scene, "NameTag", &transform(), {0.5f, 0.5f}, {0.0f, 0.0f},
                                        {kPlateHeight, kPlateHeight});
  plate.SetPivot({0.5f, 0.0f});
  (void)UiBuild::Shape(plate, _plate, kPlateColor);
  RectTransform& label = UiBuild::Fill(scene, "Name", plate.transform());
  Text& text = UiBuild::Label(label, "", kFontSize, kTextColor);
  // Names are shown as typed: markup in a chosen name is not interpreted.
  text.SetRichTextEnabled(false);
  text.SetHorizontalOverflow(Text::HorizontalOverflow::Overflow);
  Ref<RectTransform> badge;
  if (owner.computer) {
    // Honest about the crowd: a computer's name is marked as one. A screen (a frame with a dark
    // face) on a short stand, drawn small and bright against the dark plate; the name label
    // places it.
    RectTransform& icon = UiBuild::Place(scene, "ComputerBadge", &plate.transform(), {0.0f, 0.5f},
                                         {kPaddingX, 0.0f}, {kBadgeWidth, kBadgeWidth});
    icon.SetPivot({0.0f, 0.5f});
    const Sprite rounded = ProceduralSprites::RoundedRect(3.0f, 8);
    (void)UiBuild::Shape(
        UiBuild::Place(scene, "Screen", &icon.transform(), {0.5f, 1.0f}, {0, 0}, {20.0f, 14.0f}),
        rounded, kBadgeColor);
    (void)UiBuild::Shape(
        UiBuild::Place(scene, "Face", &icon.transform(), {0.5f, 1.0f}, {0, -2.5f}, {15.0f, 9.0f}),
        rounded, {0.08f, 0.10f, 0.22f, 1.0f});
    (void)UiBuild::Shape(
        UiBuild::Place(scene, "Stand", &icon.transform(), {0.5f, 0.0f}, {0, 0}, {11.0f, 3.5f}),
        rounded, kBadgeColor);
    badge = Ref<RectTransform>(icon);
  }
  plate.gameObject().SetActive(false);
  const NameTag tag{plate, text, badge};
  _tags.push_back({owner, tag});
  return tag;
}

}  // namespace qr
