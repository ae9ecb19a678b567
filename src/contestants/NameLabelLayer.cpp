#include "contestants/NameLabelLayer.h"

#include <algorithm>

#include "contestants/NameLabel.h"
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
  plate.gameObject().SetActive(false);
  const NameTag tag{plate, text};
  _tags.push_back({owner, tag});
  return tag;
}

}  // namespace qr
