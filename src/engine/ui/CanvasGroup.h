#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace qr {

class GameObject;

// What the canvas groups above an element make of it: the product of their opacities, and
// whether all of them let it be pressed and hit by the pointer.
struct CanvasGroupState {
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

// A panel: a sub-tree of the interface whose opacity, interactivity and hit-testing are set
// together or apart. The three are independent: an element in a group at opacity 0 still takes
// the pointer while blocksRaycasts is on; nested groups multiply their opacities and any
// non-interactable or non-blocking group above an element makes it so. A disabled group has no
// effect.
class CanvasGroup final : public Component {
 public:
  // Opacity 0..1 (clamped).
  [[nodiscard]] float Alpha() const { return _alpha; }
  void SetAlpha(float value);
  [[nodiscard]] bool Interactable() const { return _interactable; }
  void SetInteractable(bool value);
  [[nodiscard]] bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { _blocksRaycasts = value; }
  // When set, groups above this one are not taken into account for its sub-tree.
  [[nodiscard]] bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool value);

  // Showing sets all three at once: opacity 1, interactive, hit-testable; hiding clears them.
  void SetVisible(bool visible);

  // The combined state of every group on `object` and above it.
  [[nodiscard]] static CanvasGroupState StateAt(const GameObject& object);
  // Grows whenever what any group makes of interactivity may have changed (a group's
  // interactable or ignore-parents flag, a group enabled, disabled or destroyed). Together with
  // Transform::HierarchyStamp it tells a cached StateAt(...).interactable is still current.
  [[nodiscard]] static std::uint64_t InteractableStamp();

  void OnEnable() override { BumpInteractableStamp(); }
  void OnDisable() override { BumpInteractableStamp(); }
  void OnDestroy() override { BumpInteractableStamp(); }

  // Folds this group into the state handed down from its parents.
  [[nodiscard]] CanvasGroupState Combine(const CanvasGroupState& parent) const;

 private:
  static void BumpInteractableStamp();

  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace qr
