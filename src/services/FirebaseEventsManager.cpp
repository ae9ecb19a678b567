/*
 * Turns game progress into named parameter lists and passes them to PublisherServices. The member
 * methods look the services up on each call and quietly do nothing when there are none, while the
 * static rewarded-video methods get the services and a reusable list from their caller. Mission
 * events share MissionValues and special-level events share SendSpecialLevel, so the order of
 * their parameters is decided in one place. Event and parameter names are part of what the
 * publisher receives, and their spelling and case differ from one event to another.
 */
#include "services/FirebaseEventsManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "services/PublisherServices.h"

namespace qr {

void FirebaseEventsManager::Awake() {
  (void)ClaimInstance(*this);
}

PublisherServices* FirebaseEventsManager::Services() const {
  return GetEngine().GetService<PublisherServices>();
}

// The common tail of the three mission events. The relaxed flag goes out as the number 1 or 0, not
// as a bool, although the list could hold one.
AnalyticsParameters FirebaseEventsManager::MissionValues(int pictureId, int coinBalance,
                                                         std::string_view leagueType,
                                                         bool relaxedRace) {
  AnalyticsParameters values;
  values.Add("PictureId", static_cast<int32_t>(pictureId))
      .Add("CoinBalance", static_cast<int32_t>(coinBalance))
      .Add("LeagueType", leagueType)
      .Add(std::string(kRelaxedRaceParameter), static_cast<int32_t>(relaxedRace ? 1 : 0));
  return values;
}

void FirebaseEventsManager::MissionStarted(int missionID, std::string_view missionStartedType,
                                           int pictureId, int coinBalance,
                                           std::string_view leagueType, bool relaxedRace) {
  PublisherServices* services = Services();
  if (!services || missionID < 0) return;
  AnalyticsParameters values;
  // Add only appends, so the start type has to go in before the shared values are copied. The
  // event then carries missionStartedType, PictureId, CoinBalance, LeagueType and RelaxedRace, in
  // that order.
  values.Add("missionStartedType", missionStartedType);
  const AnalyticsParameters mission =
      MissionValues(pictureId, coinBalance, leagueType, relaxedRace);
  for (const auto& [name, value] : mission.Entries())
    values.Add(name, value);
  services->MissionStarted(missionID, values);
}

void FirebaseEventsManager::MissionCompleted(int missionID, int pictureId, int coinBalance,
                                             std::string_view leagueType, bool relaxedRace) {
  PublisherServices* services = Services();
  if (!services || missionID < 0) return;
  services->MissionCompleted(missionID,
                             MissionValues(pictureId, coinBalance, leagueType, relaxedRace));
}

void FirebaseEventsManager::MissionFailed(int missionID, int pictureId, int coinBalance,
                                          std::string_view leagueType, bool relaxedRace) {
  PublisherServices* services = Services();
  if (!services || missionID < 0) return;
  services->MissionFailed(missionID,
                          MissionValues(pictureId, coinBalance, leagueType, relaxedRace));
}

void FirebaseEventsManager::LevelUp(int levelID) {
  // Unlike the mission events, the identifier is passed on without a check for negative values.
  if (PublisherServices* services = Services()) services->LevelUp(levelID);
}

void FirebaseEventsManager::ShopVisit(int lastMissionID, std::string_view shopType) {
  PublisherServices* services = Services();
  if (!services) return;
  AnalyticsParameters values;
  values.Add("lastMissionID", static_cast<int32_t>(lastMissionID)).Add("shopType", shopType);
  services->CustomEvent("shopVisit", values);
}

// Carries the same first two parameters as ShopVisit, followed by the item.
void FirebaseEventsManager::ShopAction(int lastMissionID, std::string_view shopType,
                                       std::string_view itemType) {
  PublisherServices* services = Services();
  if (!services) return;
  AnalyticsParameters values;
  values.Add("lastMissionID", static_cast<int32_t>(lastMissionID))
      .Add("shopType", shopType)
      .Add("itemType", itemType);
  services->CustomEvent("shopAction", values);
}

// Start and completion differ only in the event name, so a parameter added here reaches both.
void FirebaseEventsManager::SendSpecialLevel(std::string_view eventName, int lastMissionID,
                                             std::string_view specialLevelName, int coinBalance) {
  PublisherServices* services = Services();
  if (!services) return;
  AnalyticsParameters values;
  values.Add("lastMissionID", static_cast<int32_t>(lastMissionID))
      .Add("specialLevelName", specialLevelName)
      .Add("CoinBalance", static_cast<int32_t>(coinBalance));
  services->CustomEvent(eventName, values);
}

void FirebaseEventsManager::SpecialLevelStarted(int lastMissionID,
                                                std::string_view specialLevelName,
                                                int coinBalance) {
  SendSpecialLevel("specialLevelStarted", lastMissionID, specialLevelName, coinBalance);
}

void FirebaseEventsManager::SpecialLevelCompleted(int lastMissionID,
                                                  std::string_view specialLevelName,
                                                  int coinBalance) {
  SendSpecialLevel("specialLevelCompleted", lastMissionID, specialLevelName, coinBalance);
}

void FirebaseEventsManager::OnRateUsShowRequest(int levelID) {
  // Only an exact match counts: with levels 5 and 12 in the list, level 6 asks for nothing. An
  // empty list never prompts, and a listed level asks again each time it is passed in.
  if (std::find(rateUsLevelConditions.begin(), rateUsLevelConditions.end(), levelID) ==
      rateUsLevelConditions.end()) {
    return;
  }
  if (PublisherServices* services = Services()) services->ShowRateUs();
}

Enums::StartMissionTypes FirebaseEventsManager::GetStartMissionType(int missionID,
                                                                    int lastMissionID,
                                                                    int losePrematureHighestRound) {
  // With 7 as the last mission and 5 as the highest lost one, missions 4 and 7 are retries while 6
  // is new, since it is above 5 and is not the last.
  return (missionID == lastMissionID || missionID <= losePrematureHighestRound)
             ? Enums::StartMissionTypes::Retry
             : Enums::StartMissionTypes::New;
}

std::string_view FirebaseEventsManager::StartMissionTypeText(Enums::StartMissionTypes type) {
  // Any type other than Retry gets the text for a new mission.
  return type == Enums::StartMissionTypes::Retry ? kMissionRetry : kMissionNew;
}

void FirebaseEventsManager::RvImpression(PublisherServices& services,
                                         AnalyticsParameters& parameters, std::string_view location,
                                         bool adReady, int lastMissionID) {
  // The caller's list still holds the previous event, and Add would append to it, so without this
  // the old values would be sent again. The new values stay in the list after the call.
  parameters.Clear();
  parameters.Add("location", location)
      .Add("adReady", adReady)
      .Add("lastMissionID", static_cast<int32_t>(lastMissionID));
  services.CustomEvent("rvImpression", parameters);
}

// Has the same parameters as RvImpression, so the two events can be compared by location and by
// whether an ad was ready.
void FirebaseEventsManager::RvClicked(PublisherServices& services, AnalyticsParameters& parameters,
                                      std::string_view location, bool adReady, int lastMissionID) {
  parameters.Clear();
  parameters.Add("location", location)
      .Add("adReady", adReady)
      .Add("lastMissionID", static_cast<int32_t>(lastMissionID));
  services.CustomEvent("rvClicked", parameters);
}

// Leaves out adReady, which the other two rewarded-video events carry between the location and the
// mission.
void FirebaseEventsManager::RvWatched(PublisherServices& services, AnalyticsParameters& parameters,
                                      std::string_view location, int lastMissionID) {
  parameters.Clear();
  parameters.Add("location", location).Add("lastMissionID", static_cast<int32_t>(lastMissionID));
  services.CustomEvent("rvWatched", parameters);
}

}  // namespace qr
