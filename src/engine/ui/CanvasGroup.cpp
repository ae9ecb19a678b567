/*
 * Holds the opacity, interactivity and hit-testing switches of a panel and folds nested panels
 * into one state. StateAt recurses to the root and applies Combine on the way back down. Changes
 * to interactivity also raise a counter shared by all groups, so a cached result can be checked
 * with one comparison.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "engine/core/GameObject.h"

namespace qr {

void CanvasGroup::SetAlpha(float value) {
  _alpha = std::clamp(value, 0.0f, 1.0f);
}

namespace {

std::atomic<std::uint64_t>& InteractableCounter() {
  static std::atomic<std::uint64_t> counter{0};
  return counter;
}

}  // namespace

std::uint64_t CanvasGroup::InteractableStamp() {
  // Relaxed order makes the count itself atomic but does not publish the flags to other threads.
  return InteractableCounter().load(std::memory_order_relaxed);
}

void CanvasGroup::BumpInteractableStamp() {
  InteractableCounter().fetch_add(1, std::memory_order_relaxed);
}

void CanvasGroup::SetInteractable(bool value) {
  // An unchanged value leaves the stamp alone, so caches stay valid.
  if (value == _interactable) return;
  _interactable = value;
  BumpInteractableStamp();
}

void CanvasGroup::SetIgnoreParentGroups(bool value) {
  if (value == _ignoreParentGroups) return;
  _ignoreParentGroups = value;
  BumpInteractableStamp();
}

void CanvasGroup::SetVisible(bool visible) {
  _alpha = visible ? 1.0f : 0.0f;
  _blocksRaycasts = visible;
  SetInteractable(visible);
}

CanvasGroupState CanvasGroup::Combine(const CanvasGroupState& parent) const {
  if (!Enabled()) return parent;
  // Ignoring parents starts again from full opacity with both flags on. Otherwise opacity 0.5
  // under 0.4 gives 0.2.
  const CanvasGroupState base = _ignoreParentGroups ? CanvasGroupState{} : parent;
  return {base.alpha * _alpha, base.interactable && _interactable,
          base.blocksRaycasts && _blocksRaycasts};
}

namespace {

// Folded top-down (the root's group first), so ignoreParentGroups cuts at the right place.
CanvasGroupState FoldFrom(const Transform* t) {
  if (!t) return {};
  const CanvasGroupState above = FoldFrom(t->Parent());
  const auto* group = t->gameObject().GetComponent<CanvasGroup>();
  return group ? group->Combine(above) : above;
}

}  // namespace

CanvasGroupState CanvasGroup::StateAt(const GameObject& object) {
  return FoldFrom(&object.transform());
}

}  // namespace qr
