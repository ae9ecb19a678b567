#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"

namespace qr {

class Animator;
class Image;
class Scene;
class Transform;

// One star of the bonus mode (in play and on the end panel). Its animator bools say what it
// shows: "StarActivated" lit with its aura, "StarActivatedNoAura" lit, "SpecialStarActivated"
// the special prize look. The standard star shows them itself: grey when off, gold when lit,
// with a glowing aura, and pink-gold with a pulse for the special prize.
class BonusStar : public Component {
 public:
  static constexpr float kSize = 64.0f;

  Ref<Animator> anim;
  Ref<Image> starImage;
  Ref<Image> auraImage;

  static BonusStar& CreateStandard(Scene& scene, Transform* parent, const char* name,
                                   float size = kSize);

  // Takes the animator of its own object, adding it and its three bools when missing.
  void Awake() override;

  void ActivateStar(bool isWithAura);
  void ActivateSpecialStar();

 private:
  [[nodiscard]] Sequence Pop();

  SequenceHandle _popHandle;
};

}  // namespace qr
