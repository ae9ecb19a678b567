#pragma once

#include <array>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace qr {

class PublisherServices;

// The publisher's A/B switches, read once from the remote configuration during the loading
// screen. Objects that depend on a flag copy it when they are created; a consumer created while
// no ABTestManager exists keeps its own defaults (all false).
class ABTestManager : public Component, public SingleInstance<ABTestManager> {
 public:
  // Editor values: the defaults of the remote read. The special reveal is on so that players
  // meet the reveal styles the content names; everything else starts off.
  bool isBypassFirebaseCommands = false;
  bool freeBonus = false;
  bool bonusAnimatedScreen = false;
  bool triviaOnTwo = false;
  bool triviaOnThree = false;
  bool tutorialWithTrivia = false;
  bool specialReveal = true;
  bool sidesReveal = false;
  bool moreTimeRVOnSpecialAndSidesReveal = false;

  // The remote keys, in field order; every one holds true or false.
  static constexpr std::array<std::string_view, 7> kRemoteKeys = {
      "freeBonus",
      "triviaOnTwo",
      "triviaOnThree",
      "tutorialWithTrivia",
      "specialReveal",
      "sidesReveal",
      "moreTimeRVOnSpecialAndSidesReveal"};

  void Awake() override;

  // Unless bypassed, each flag with a remote key takes the remote value (its current value as the
  // default) and bonusAnimatedScreen becomes true. Uses the engine's PublisherServices; does
  // nothing without them.
  void PullAndSetABTestValues();
  void PullAndSetABTestValues(const PublisherServices& services);
};

}  // namespace qr
