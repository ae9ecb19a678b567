/*
 * Maps a league requirement to an index in the owned collections, so 1 reads item 0, and treats an
 * index outside them, or a missing profile, as unlocked.
 */
#include "data/UnlocksManager.h"

namespace qr {

void UnlocksManager::OnEnable() {
  if (_hasTakenProfile) return;
  _hasTakenProfile = true;
  if (GameManager* profile = GameManager::Instance()) _profile = Ref<GameManager>(*profile);
}

bool UnlocksManager::GetIsObjectUnlocked(int objectLeagueReq) const {
  const int item = objectLeagueReq - 1;
  const int owned = _profile ? static_cast<int>(_profile->GetOwnedCollections().size()) : 0;
  if (item < 0 || item >= owned) return true;
  return _profile->GetOwnedCollections()[static_cast<size_t>(item)];
}

}  // namespace qr
