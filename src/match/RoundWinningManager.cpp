#include "match/RoundWinningManager.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "match/PlayerAccess.h"

namespace qr {

void RoundWinningManager::ActivateWinningSequence(int index) {
  if (index < 0 || index >= static_cast<int>(winningConfetties.size())) return;
  // Calm motion: the right door shows by its colour alone.
  if (IsCalmMotion(GetEngine())) return;
  if (GameObject* confetti = winningConfetties[static_cast<size_t>(index)].Get()) {
    confetti->SetActive(true);
    // The effect plays on its own only the first time its object wakes; every later win in the
    // stage fires it again.
    if (ParticleSystem* particles = confetti->GetComponent<ParticleSystem>()) particles->Play();
  }
}

}  // namespace qr
