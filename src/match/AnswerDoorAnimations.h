#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Animator;

// One answer door: its open, lifted and chosen looks are bools of its own animator.
class AnswerDoorAnimations : public Component {
 public:
  static constexpr const char* kIsOpen = "IsOpen";
  static constexpr const char* kIsLift = "IsLift";
  static constexpr const char* kIsAnswerChosen = "IsAnswerChosen";

  // Found on the door's own object at creation.
  Ref<Animator> doorAnimator;

  void Awake() override;

  void SetIsDoorIsOpen(bool isTrue);
  void SetIsLift(bool isTrue);
  void SetIsAnswerChosen(bool isTrue);

 private:
  void SetDoorBool(const char* parameter, bool value);
};

}  // namespace qr
