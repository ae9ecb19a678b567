#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"

namespace qr {

void CanvasGroup::SetAlpha(float value) {
  _alpha = std::clamp(value, 0.0f, 1.0f);
}

void CanvasGroup::SetVisible(bool visible) {
  _alpha = visible ? 1.0f : 0.0f;
  _interactable = visible;
  _blocksRaycasts = visible;
}

CanvasGroupState CanvasGroup::Combine(const CanvasGroupState& parent) const {
  if (!Enabled()) return parent;
  const CanvasGroupState base = _ignoreParentGroups ? CanvasGroupState{} : parent;
  return {base.alpha * _alpha, base.interactable && _interactable,
          base.blocksRaycasts && _blocksRaycasts};
}

CanvasGroupState CanvasGroup::StateAt(const GameObject& object) {
  // Collected bottom-up, folded top-down, so ignoreParentGroups cuts at the right place.
  std::vector<const CanvasGroup*> groups;
  for (const Transform* t = &object.transform(); t; t = t->Parent()) {
    if (const auto* group = t->gameObject().GetComponent<CanvasGroup>()) groups.push_back(group);
  }
  CanvasGroupState state;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    state = (*it)->Combine(state);
  return state;
}

}  // namespace qr
