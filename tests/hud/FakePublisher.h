/*
 * Stands in for the publisher's services in the HUD tests, turning calls that would leave the game
 * into plain vectors a test can read. A rewarded request waits in a queue until the test answers
 * it, and interstitials either continue inside the call or wait in a queue of their own. Readiness
 * lives in a flag plus a signal, which the test changes together through SetReady. Services the
 * tests do not steer do nothing, and remote config hands back the caller's own fallback, so the
 * game runs on its built-in values.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Signal.h"
#include "services/PublisherServices.h"

namespace qr::test {

// Publisher services that record what the game asks for: custom events with their parameters,
// rewarded-video requests held until the test completes them, interstitials continued at once
// (or held when `holdInterstitials`).
class FakePublisher : public PublisherServices {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
  };
  struct Request {
    std::string placement;
    std::function<void(bool)> onComplete;
  };

  // Writing this flag directly changes what IsRewardedVideoReady answers but notifies no listener;
  // SetReady does both.
  bool ready = true;
  bool holdInterstitials = false;
  std::vector<Event> events;
  // Mission reports, apart from the custom events: "missionStarted#<mission>" and so on.
  std::vector<Event> missions;
  std::vector<Request> rewarded;
  std::vector<std::string> interstitials;
  // Filled only while `holdInterstitials` is set, so it can be shorter than `interstitials`, which
  // gets the placement either way.
  std::vector<std::function<void()>> heldInterstitials;

  // Completes the oldest pending rewarded video.
  void CompleteRewarded(bool watched) {
    if (rewarded.empty()) return;
    // The request leaves the queue before its callback runs, so a callback that asks for another
    // video appends to a consistent vector and its new request is not the one erased.
    auto request = std::move(rewarded.front());
    rewarded.erase(rewarded.begin());
    request.onComplete(watched);
  }
  // Releases the oldest held interstitial and does nothing when none is held. As with the videos,
  // the entry is removed before it is called, so the continuation may show another interstitial.
  void ContinueInterstitial() {
    if (heldInterstitials.empty()) return;
    auto next = std::move(heldInterstitials.front());
    heldInterstitials.erase(heldInterstitials.begin());
    next();
  }
  void SetReady(bool value) {
    // The flag is set before the signal is raised, so a listener that calls IsRewardedVideoReady
    // already gets the new value.
    ready = value;
    readySignal.Raise(value);
  }
  [[nodiscard]] std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const auto& event : events)
      names.push_back(event.name);
    return names;
  }

  bool IsRewardedVideoReady() const override { return ready; }
  void ShowRewardedVideo(std::string_view placement,
                         std::function<void(bool)> onComplete) override {
    rewarded.push_back({std::string(placement), std::move(onComplete)});
  }
  int AddRewardedReadyListener(std::function<void(bool)> listener) override {
    return readySignal.Add(std::move(listener));
  }
  void RemoveRewardedReadyListener(int token) override { readySignal.Remove(token); }
  void ShowInterstitial(std::string_view placement, std::function<void()> onContinue) override {
    // Recorded before the continuation runs, so a continuation that reads the list finds this
    // placement in it.
    interstitials.emplace_back(placement);
    if (holdInterstitials)
      heldInterstitials.push_back(std::move(onContinue));
    else if (onContinue)
      onContinue();
  }
  void ShowBanners() override {}
  // The listener is dropped and never called; 0 is a placeholder token that the matching remove
  // ignores.
  int AddBannerStatusListener(std::function<void(int)>) override { return 0; }
  void RemoveBannerStatusListener(int) override {}
  int AddGameMusicPauseListener(std::function<void(bool)>) override { return 0; }
  void RemoveGameMusicPauseListener(int) override {}
  bool ShouldOfferPrivacySettings() const override { return false; }
  void ShowPrivacySettings() override {}
  int AddConsentFormReadyListener(std::function<void(bool)>) override { return 0; }
  void RemoveConsentFormReadyListener(int) override {}
  void ShowRateUs() override {}
  void MissionStarted(int number, const AnalyticsParameters& values) override {
    missions.push_back({"missionStarted#" + std::to_string(number), values});
  }
  void MissionCompleted(int number, const AnalyticsParameters& values) override {
    missions.push_back({"missionCompleted#" + std::to_string(number), values});
  }
  void MissionFailed(int number, const AnalyticsParameters& values) override {
    missions.push_back({"missionFailed#" + std::to_string(number), values});
  }
  void LevelUp(int) override {}
  void CustomEvent(std::string_view name, const AnalyticsParameters& values) override {
    events.push_back({std::string(name), values});
  }
  bool GetRemoteBool(std::string_view, bool fallback) const override { return fallback; }
  int GetRemoteInt(std::string_view, int fallback) const override { return fallback; }
  float GetRemoteFloat(std::string_view, float fallback) const override { return fallback; }
  std::string GetRemoteString(std::string_view, std::string_view fallback) const override {
    return std::string(fallback);
  }
  bool IsRemoteConfigReady() const override { return true; }
  int AddRemoteConfigReadyListener(std::function<void(bool)>) override { return 0; }
  void RemoveRemoteConfigReadyListener(int) override {}

  Signal<bool> readySignal;
};

}  // namespace qr::test
