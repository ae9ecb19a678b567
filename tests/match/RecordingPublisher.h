/*
 * Stands in for the publisher services so that tests decide when videos and interstitials end.
 * Requests and events are appended to public lists in call order, and the callbacks wait in
 * private queues until `CompleteVideos` or `CloseInterstitials` runs them. Remote settings return
 * the caller's fallback, and the remaining services do nothing.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "services/PublisherServices.h"

namespace qr::test {

// Publisher services that record what the match asks of them: custom events with their
// parameters, rewarded videos (completed by the test, watched or not) and interstitials (their
// continuation held until the test closes them, unless `closeInterstitialsAtOnce`).
class RecordingPublisher : public PublisherServices {
 public:
  // Mission events share this form and list with custom ones, so their order relative to each
  // other is kept. The mission number is joined to the name, as in `missionStarted#12`.
  struct Event {
    std::string name;
    AnalyticsParameters values;
  };

  bool rewardedReady = true;
  bool closeInterstitialsAtOnce = false;
  std::vector<Event> events;
  std::vector<std::string> rewardedRequests;
  std::vector<std::string> interstitials;

  // Completes every pending rewarded video.
  void CompleteVideos(bool watched) {
    // The queue is emptied before any callback runs. A callback that asks for another video then
    // adds to the new queue, not to the vector being looped over, and that video waits for the
    // next call.
    auto pending = std::move(_pendingVideos);
    _pendingVideos.clear();
    for (auto& done : pending)
      done(watched);
  }
  // Closes every open interstitial.
  void CloseInterstitials() {
    auto pending = std::move(_pendingInterstitials);
    _pendingInterstitials.clear();
    for (auto& next : pending)
      next();
  }
  [[nodiscard]] std::vector<std::string> EventNames() const {
    std::vector<std::string> names;
    for (const Event& event : events)
      names.push_back(event.name);
    return names;
  }

  // Only reported to the caller; `ShowRewardedVideo` queues a request even when this is false.
  [[nodiscard]] bool IsRewardedVideoReady() const override { return rewardedReady; }
  void ShowRewardedVideo(std::string_view placement,
                         std::function<void(bool watched)> onComplete) override {
    rewardedRequests.emplace_back(placement);
    _pendingVideos.push_back(std::move(onComplete));
  }
  // Listeners are dropped and share the handle 0, so changing `rewardedReady` during a test
  // notifies nobody.
  int AddRewardedReadyListener(std::function<void(bool)>) override { return 0; }
  void RemoveRewardedReadyListener(int) override {}
  void ShowInterstitial(std::string_view placement, std::function<void()> onContinue) override {
    interstitials.emplace_back(placement);
    if (closeInterstitialsAtOnce) {
      // Runs inside the call, before it returns, so the caller's next step happens ahead of any
      // code after its request.
      onContinue();
    } else {
      _pendingInterstitials.push_back(std::move(onContinue));
    }
  }
  void ShowBanners() override {}
  int AddBannerStatusListener(std::function<void(int)>) override { return 0; }
  void RemoveBannerStatusListener(int) override {}
  int AddGameMusicPauseListener(std::function<void(bool)>) override { return 0; }
  void RemoveGameMusicPauseListener(int) override {}
  [[nodiscard]] bool ShouldOfferPrivacySettings() const override { return false; }
  void ShowPrivacySettings() override {}
  int AddConsentFormReadyListener(std::function<void(bool)>) override { return 0; }
  void RemoveConsentFormReadyListener(int) override {}
  void ShowRateUs() override {}
  void MissionStarted(int number, const AnalyticsParameters& values) override {
    events.push_back({"missionStarted#" + std::to_string(number), values});
  }
  void MissionCompleted(int number, const AnalyticsParameters& values) override {
    events.push_back({"missionCompleted#" + std::to_string(number), values});
  }
  void MissionFailed(int number, const AnalyticsParameters& values) override {
    events.push_back({"missionFailed#" + std::to_string(number), values});
  }
  void LevelUp(int) override {}
  void CustomEvent(std::string_view name, const AnalyticsParameters& values) override {
    events.push_back({std::string(name), values});
  }
  // Each remote getter gives back the fallback, which leaves the game on its own defaults.
  [[nodiscard]] bool GetRemoteBool(std::string_view, bool fallback) const override {
    return fallback;
  }
  [[nodiscard]] int GetRemoteInt(std::string_view, int fallback) const override { return fallback; }
  [[nodiscard]] float GetRemoteFloat(std::string_view, float fallback) const override {
    return fallback;
  }
  [[nodiscard]] std::string GetRemoteString(std::string_view,
                                            std::string_view fallback) const override {
    return std::string(fallback);
  }
  // Ready from the start, since the listener below is never told of a change.
  [[nodiscard]] bool IsRemoteConfigReady() const override { return true; }
  int AddRemoteConfigReadyListener(std::function<void(bool)>) override { return 0; }
  void RemoveRemoteConfigReadyListener(int) override {}

 private:
  // Callbacks still here when the recorder is destroyed are dropped without being run.
  std::vector<std::function<void(bool)>> _pendingVideos;
  std::vector<std::function<void()>> _pendingInterstitials;
};

}  // namespace qr::test
