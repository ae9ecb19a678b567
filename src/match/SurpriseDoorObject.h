#pragma once

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"

namespace qr {

class Animator;

// The hazard behind a door (shark, crocodile, hippopotamus, asteroid or tumbleweed), created
// per door by the stage; its attack plays when the wrong doors open.
class SurpriseDoorObject : public Component {
 public:
  static constexpr const char* kObjectIndex = "ObjectIndex";
  static constexpr const char* kIsSharkActivated = "IsSharkActivated";
  static constexpr const char* kIsSharkBite = "IsSharkBite";
  static constexpr const char* kIsCrocodileActivated = "IsCrocodileActivated";
  static constexpr const char* kIsHippopotamusActivated = "IsHippopotamusActivated";
  // Seconds between the shark's rise and its bite.
  static constexpr float kSharkBiteDelay = 0.1f;

  SurpriseDoorObject() = default;
  explicit SurpriseDoorObject(Enums::SurpriseDoorObjectType type) : objectType(type) {}

  // Set on the template.
  Enums::SurpriseDoorObjectType objectType = Enums::SurpriseDoorObjectType::None;
  // Found on the same object at creation.
  Ref<Animator> anim;

  void Awake() override;
  // The first enable sets "ObjectIndex" to the type's value.
  void OnEnable() override;

  // Starts ObjectSequence unless the type is None.
  void ObjectAnimActivation();
  [[nodiscard]] Sequence ObjectSequence();

 private:
  bool _wasEnabled = false;
};

}  // namespace qr
