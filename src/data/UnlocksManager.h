#pragma once

#include "data/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

// Decides whether a menu element that requires a league is unlocked: it is when the league's
// collection item (league - 1) is owned, or the league has no such item.
class UnlocksManager : public Component {
 public:
  void OnEnable() override;

  // `objectLeagueReq`: a LeagueTypes value.
  [[nodiscard]] bool GetIsObjectUnlocked(int objectLeagueReq) const;

 private:
  // The profile whose owned collections are read, taken at the first activation.
  Ref<GameManager> _profile;
  bool _hasTakenProfile = false;
};

}  // namespace qr
