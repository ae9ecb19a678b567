/*
 * Keeps two integer parameters of every preview animator in step with one walk index, one on/off
 * flag and one cycle clock. Changing the index or the flag restarts the clock and writes both
 * parameters through Apply; from then on Update moves only the flourish parameter.
 */
#include "menu/StoreWalkPreview.h"

#include "contestants/CharacterAnimatorParameters.h"
#include "contestants/WalkStyles.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"

namespace qr {

namespace Params = CharacterAnimatorParameters;

void StoreWalkPreview::SetWalkIndex(int walkAnimationIndex) {
  _walkIndex = walkAnimationIndex;
  _cycleTime = 0.0f;
  _isFlourishing = false;
  Apply();
}

void StoreWalkPreview::SetIsWalking(bool isWalking) {
  // Repeating the current state must not restart the clock, or the flourish would be put off.
  if (_isWalking == isWalking) return;
  _isWalking = isWalking;
  _cycleTime = 0.0f;
  _isFlourishing = false;
  Apply();
}

void StoreWalkPreview::Update() {
  if (!_isWalking) return;
  const WalkStyle style = WalkStyles::ForPlayerWalkAnimationIndex(_walkIndex);
  // An end type of Run means the walk has no flourish, so the clock stays at zero.
  if (style.endWalkStateType == Enums::CharacterEndWalkAnimationTypes::Run) return;
  _cycleTime += GetTime().DeltaTime();
  if (!_isFlourishing && _cycleTime >= kRunBeforeFlourishSeconds) SetFlourish(true);
  // The flourish is held from 1.2 to 2.8 seconds, about 1.6 in all; any time past 2.8 is dropped.
  if (_cycleTime >= kCycleSeconds) {
    SetFlourish(false);
    _cycleTime = 0.0f;
  }
}

void StoreWalkPreview::Apply() {
  const WalkStyle style = WalkStyles::ForPlayerWalkAnimationIndex(_walkIndex);
  const Enums::CharacterWalkAnimationTypes walk =
      _isWalking ? style.walkStateType : Enums::CharacterWalkAnimationTypes::Idle;
  for (const Ref<Animator>& animator : animators) {
    if (!animator) continue;
    animator->SetInteger(Params::kWalkingState, static_cast<int>(walk));
    // Clears a flourish left on by the previous walk.
    animator->SetInteger(Params::kEndWalkingState, 0);
  }
}

void StoreWalkPreview::SetFlourish(bool isOn) {
  _isFlourishing = isOn;
  const WalkStyle style = WalkStyles::ForPlayerWalkAnimationIndex(_walkIndex);
  const int flourish = isOn ? static_cast<int>(style.endWalkStateType) : 0;
  for (const Ref<Animator>& animator : animators) {
    if (animator) animator->SetInteger(Params::kEndWalkingState, flourish);
  }
}

}  // namespace qr
