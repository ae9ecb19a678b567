#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Scene;
class Selectable;
class Transform;

// A trophy that opens a hidden panel when held down for kHoldSeconds: pointer down starts the
// hold timer, pointer up cancels it, and a new press starts it again from zero. Listens to the
// pointer events of the control (button, image with a Selectable) on its own object.
class TrophyButton : public Component {
 public:
  // Seconds of game time the trophy must be held.
  static constexpr float kHoldSeconds = 3.0f;

  // What the hold opens (scene content), activated after the hold.
  Ref<GameObject> resetPanel;
  // The running hold timer, or empty.
  SequenceHandle buttonPressedHandle;

  [[nodiscard]] bool ButtonPressed() const { return _buttonPressed; }
  // Setting the value it already has does nothing; otherwise a running timer stops and, when
  // pressed, a new one starts.
  void SetButtonPressed(bool value);

  // Pointer events of the object.
  void OnPointerDown();
  void OnPointerUp();

  // Subscribes to the pointer events of the control on this object.
  void Awake() override;
  void OnDestroy() override;

  // Turns `holdArea` (an element already on a canvas, the league trophy) into a trophy button:
  // an invisible control over it, and a reset panel built hidden over `panelParent` (the menu
  // canvas) whose red button calls `onReset` and whose other button closes it again.
  static TrophyButton& CreateStandard(Scene& scene, Transform& holdArea, Transform& panelParent,
                                      std::function<void()> onReset);

 private:
  [[nodiscard]] Sequence ButtonPressedSequence();

  bool _buttonPressed = false;
  Ref<Selectable> _control;
  int _downToken = 0;
  int _upToken = 0;
};

}  // namespace qr
