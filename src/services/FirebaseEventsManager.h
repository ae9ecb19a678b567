#pragma once

#include <string_view>
#include <vector>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class PublisherServices;

// Builds the analytics events of progress, shop use and special levels, and asks for the rate-us
// prompt, through the engine's PublisherServices (nothing is sent without them). One per
// application, kept across scene loads; every event is built fresh.
//
// Mission events are sent only for a mission identifier of 0 or more.
class FirebaseEventsManager : public Component, public SingleInstance<FirebaseEventsManager> {
 public:
  // "missionStartedType" texts.
  static constexpr std::string_view kMissionNew = "New";
  static constexpr std::string_view kMissionRetry = "retry";
  // League type text of the tutorial's missions, and the special level names.
  static constexpr std::string_view kTutorialLeagueType = "tutorial";
  static constexpr std::string_view kBonusLevelName = "bonus";
  static constexpr std::string_view kSurvivalLevelName = "survival";
  // Store tabs.
  static constexpr std::string_view kShopColor = "color";
  static constexpr std::string_view kShopAnimation = "animation";
  static constexpr std::string_view kShopSkin = "skin";

  // Mission identifiers (levels) at which the rate-us prompt is shown.
  std::vector<int32_t> rateUsLevelConditions;

  void Awake() override;

  // Mission parameter saying whether the player raced relaxed (more time to choose, competitors
  // waiting for the player's answer): 1 or 0, last so the others keep their places.
  static constexpr std::string_view kRelaxedRaceParameter = "RelaxedRace";

  void MissionStarted(int missionID, std::string_view missionStartedType, int pictureId,
                      int coinBalance, std::string_view leagueType, bool relaxedRace);
  void MissionCompleted(int missionID, int pictureId, int coinBalance, std::string_view leagueType,
                        bool relaxedRace);
  void MissionFailed(int missionID, int pictureId, int coinBalance, std::string_view leagueType,
                     bool relaxedRace);
  void LevelUp(int levelID);
  void ShopVisit(int lastMissionID, std::string_view shopType);
  void ShopAction(int lastMissionID, std::string_view shopType, std::string_view itemType);
  void SpecialLevelStarted(int lastMissionID, std::string_view specialLevelName, int coinBalance);
  void SpecialLevelCompleted(int lastMissionID, std::string_view specialLevelName, int coinBalance);
  void OnRateUsShowRequest(int levelID);

  // A mission is played again when it is the last one started, or when the player already lost
  // a round at it or beyond since the application started.
  [[nodiscard]] static Enums::StartMissionTypes GetStartMissionType(int missionID,
                                                                    int lastMissionID,
                                                                    int losePrematureHighestRound);
  [[nodiscard]] static std::string_view StartMissionTypeText(Enums::StartMissionTypes type);

  // The rewarded-video events, sent by the offer code with its own reused parameter map (cleared
  // here before each event).
  static void RvImpression(PublisherServices& services, AnalyticsParameters& parameters,
                           std::string_view location, bool adReady, int lastMissionID);
  static void RvClicked(PublisherServices& services, AnalyticsParameters& parameters,
                        std::string_view location, bool adReady, int lastMissionID);
  static void RvWatched(PublisherServices& services, AnalyticsParameters& parameters,
                        std::string_view location, int lastMissionID);

 private:
  [[nodiscard]] PublisherServices* Services() const;
  [[nodiscard]] static AnalyticsParameters MissionValues(int pictureId, int coinBalance,
                                                         std::string_view leagueType,
                                                         bool relaxedRace);
  void SendSpecialLevel(std::string_view eventName, int lastMissionID,
                        std::string_view specialLevelName, int coinBalance);
};

}  // namespace qr
