/*
 * Copies the remote switches into this component's public fields, where other objects read them;
 * the overload without arguments finds the services and passes them on.
 */
#include "services/ABTestManager.h"

#include "engine/core/Engine.h"
#include "services/PublisherServices.h"

namespace qr {

void ABTestManager::Awake() {
  ClaimInstance(*this);
}

void ABTestManager::PullAndSetABTestValues() {
  if (const auto* services = GetEngine().GetService<PublisherServices>()) {
    PullAndSetABTestValues(*services);
  }
}

void ABTestManager::PullAndSetABTestValues(const PublisherServices& services) {
  // A bypass leaves every flag as it was, bonusAnimatedScreen included.
  if (isBypassFirebaseCommands) return;
  // The current value is the fallback, so on a second pull it is the result of the first, not the
  // editor value.
  freeBonus = services.GetRemoteBool("freeBonus", freeBonus);
  bonusAnimatedScreen = true;
  triviaOnTwo = services.GetRemoteBool("triviaOnTwo", triviaOnTwo);
  triviaOnThree = services.GetRemoteBool("triviaOnThree", triviaOnThree);
  tutorialWithTrivia = services.GetRemoteBool("tutorialWithTrivia", tutorialWithTrivia);
  specialReveal = services.GetRemoteBool("specialReveal", specialReveal);
  sidesReveal = services.GetRemoteBool("sidesReveal", sidesReveal);
  moreTimeRVOnSpecialAndSidesReveal = services.GetRemoteBool("moreTimeRVOnSpecialAndSidesReveal",
                                                             moreTimeRVOnSpecialAndSidesReveal);
}

}  // namespace qr
