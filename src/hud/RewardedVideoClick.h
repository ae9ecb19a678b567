#pragma once

#include <functional>
#include <string_view>

namespace qr {

class AnalyticsParameters;
class Component;

// The protocol every rewarded-video handler follows: log "rvClicked" ("location", "adReady",
// "lastMissionID"), request the video, and when it reports watched log "rvWatched" ("location",
// "lastMissionID") and pay. The parameter set is the handling object's own, cleared before each
// event. Callbacks reach `owner` only while it lives; without publisher services the video counts
// as not watched.
class RewardedVideoClick {
 public:
  static void Request(Component& owner, AnalyticsParameters& parameters, std::string_view placement,
                      std::function<void()> onWatched, std::function<void()> onNotWatched = {});

  // The profile's last mission id, 0 without a profile.
  [[nodiscard]] static int LastMissionID();
};

}  // namespace qr
