#include "contestants/NameLabel.h"

#include <algorithm>

#include "contestants/Pawn.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace qr {

void NameLabel::SetText(std::string text) {
  if (text == _text) return;
  _text = std::move(text);
  _fitted = false;
}

bool NameLabel::IsShown() const {
  return _tag.plate && _tag.plate->gameObject().ActiveSelf();
}

void NameLabel::EnsureTag() {
  if (_tag.plate) return;
  _tag = NameLabelLayer::Of(gameObject().GetScene()).CreateTag(*this);
  _fitted = false;
}

void NameLabel::ShowTag(bool visible) {
  if (_tag.plate && _tag.plate->gameObject().ActiveSelf() != visible) {
    _tag.plate->gameObject().SetActive(visible);
  }
}

void NameLabel::FitPlate() {
  if (!_tag.text) return;
  // The plate grows with the player's text size, so the name keeps its room.
  const float scale = FontLibrary::Of(GetEngine()).TextScale();
  if (_fitted && scale == _fittedScale) return;
  _tag.text->SetText(_text);
  const float height = NameLabelLayer::kPlateHeight * scale;
  const float padding = NameLabelLayer::kPaddingX * scale;
  float badge = 0.0f;
  if (RectTransform* icon = _tag.badge.Get()) {
    badge = (NameLabelLayer::kBadgeWidth + NameLabelLayer::kBadgeGap) * scale;
    icon->SetVisualScale(scale);
    icon->SetAnchoredPosition({padding, 0.0f});
  }
  const float width = _tag.text->PreferredSize().x + 2.0f * padding + badge;
  _tag.plate->SetSizeDelta({std::max(width, height), height});
  // The name's box is the plate inside its padding, after the badge.
  _tag.text->rectTransform().SetOffsetMin({padding + badge, 0.0f});
  _tag.text->rectTransform().SetOffsetMax({-padding, 0.0f});
  _fitted = true;
  _fittedScale = scale;
}

const Camera* NameLabel::ViewingCamera() {
  // The pawn's camera, as its label object faces it; looking the main camera up walks the whole
  // scene, so it is done only when the remembered one has gone or been switched off.
  if (owner && owner->currentCamera && owner->currentCamera->IsActiveAndEnabled()) {
    return owner->currentCamera.Get();
  }
  if (!_camera || !_camera->IsActiveAndEnabled()) _camera = Camera::Main(GetEngine());
  return _camera.Get();
}

void NameLabel::LateUpdate() {
  // A tag is only drawn: with the looks hidden there is nothing to place (and no tag made).
  if (!GetEngine().LooksShown()) {
    ShowTag(false);
    return;
  }
  const Camera* camera = ViewingCamera();
  const bool wanted = !_text.empty() && camera && !(owner && owner->IsFell());
  if (!wanted) {
    ShowTag(false);
    return;
  }
  const glm::vec3 screen = camera->WorldToScreenPoint(transform().Position());
  // Behind the camera (or inside its near plane) the projection mirrors the point.
  if (screen.z <= camera->nearClipPlane) {
    ShowTag(false);
    return;
  }
  EnsureTag();
  if (!_tag.plate) return;
  FitPlate();
  _screenPoint = {screen.x, screen.y};
  _depth = screen.z;
  _tag.plate->SetScreenPosition(_screenPoint);
  ShowTag(true);
}

void NameLabel::OnDisable() {
  ShowTag(false);
}

void NameLabel::OnDestroy() {
  // The layer removes the tag's objects on its next late frame.
  ShowTag(false);
  _tag = {};
}

}  // namespace qr
