#include "match/RoundWinningManager.h"

#include "engine/core/GameObject.h"

namespace qr {

void RoundWinningManager::ActivateWinningSequence(int index) {
  if (index < 0 || index >= static_cast<int>(winningConfetties.size())) return;
  if (GameObject* confetti = winningConfetties[static_cast<size_t>(index)].Get()) {
    confetti->SetActive(true);
  }
}

}  // namespace qr
