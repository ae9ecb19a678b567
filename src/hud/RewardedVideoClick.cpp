/*
 * Carries a rewarded-video request from the click event to the publisher services' callback, which
 * pays or reports the refusal while the owner lives.
 */
#include "hud/RewardedVideoClick.h"

#include <string>
#include <utility>

#include "data/GameManager.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "services/AnalyticsParameters.h"
#include "services/FirebaseEventsManager.h"
#include "services/PublisherServices.h"

namespace qr {

int RewardedVideoClick::LastMissionID() {
  const GameManager* profile = GameManager::Instance();
  return profile ? profile->GetLastMissionID() : 0;
}

void RewardedVideoClick::Request(Component& owner, AnalyticsParameters& parameters,
                                 std::string_view placement, std::function<void()> onWatched,
                                 std::function<void()> onNotWatched) {
  PublisherServices* services = owner.GetEngine().GetService<PublisherServices>();
  if (!services) {
    // This runs before Request returns, and no click event is logged.
    if (onNotWatched) onNotWatched();
    return;
  }
  FirebaseEventsManager::RvClicked(*services, parameters, placement,
                                   services->IsRewardedVideoReady(), LastMissionID());
  // The placement view may not outlast this call, so the callback keeps its own string. The
  // parameter set is held by reference and must live as long as the owner, whose token is tested
  // before it is touched.
  services->ShowRewardedVideo(
      placement,
      [life = owner.LifeToken(), &owner, &parameters, location = std::string(placement),
       onWatched = std::move(onWatched), onNotWatched = std::move(onNotWatched)](bool watched) {
        if (!life->alive) return;
        if (!watched) {
          if (onNotWatched) onNotWatched();
          return;
        }
        // Looked up afresh for the callback; without the services the watch goes unlogged but
        // still pays.
        if (auto* publisher = owner.GetEngine().GetService<PublisherServices>())
          FirebaseEventsManager::RvWatched(*publisher, parameters, location, LastMissionID());
        if (onWatched) onWatched();
      });
}

}  // namespace qr
