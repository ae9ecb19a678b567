#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Declarations only: the parser stays out of the many files that include this header.
#include <nlohmann/json_fwd.hpp>

#include "engine/core/Result.h"
#include "engine/core/Signal.h"
#include "services/PublisherServices.h"

namespace qr {

class Engine;

// How simulated advertisements end on this machine.
enum class AdOutcome {
  Watch,        // ready; every video is watched to the end
  Skip,         // ready; every video is closed early ("not watched")
  Unavailable,  // never ready; a requested video reports "not watched"
  Mix,          // ready; watched or not, drawn from the seed
};

struct LocalPublisherSettings {
  AdOutcome ads = AdOutcome::Watch;
  uint64_t seed = 1;
  // Holds "analytics.jsonl" (written) and "remote-config.json" (read, optional).
  std::filesystem::path dataDir;
  // --remote KEY=VALUE, applied over the file, later ones winning.
  std::vector<std::pair<std::string, std::string>> remote;
  // Seconds of game time until the remote configuration reports ready.
  double remoteReadyDelay = 0.25;
};

// The publisher services of a desktop or headless build: advertisements are simulated, analytics
// events are appended as JSON lines to analytics.jsonl, remote configuration comes from
// remote-config.json and --remote options. Callbacks of advertisements arrive in a later frame, as
// a real provider's do.
class LocalPublisherServices : public PublisherServices {
 public:
  // Reads the remote configuration; the error names the file and what is wrong with it.
  [[nodiscard]] static Result<std::unique_ptr<LocalPublisherServices>> Create(
      Engine& engine, LocalPublisherSettings settings);
  ~LocalPublisherServices() override;

  // Shows an advertisement in the window: called with the kind ("rewarded" or "interstitial"),
  // the placement and a completion to call with watched-to-the-end. Unset in headless runs,
  // where the outcome setting decides at once.
  using Presenter = std::function<void(std::string_view kind, std::string_view placement,
                                       std::function<void(bool watched)> done)>;
  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
  // Shows the banner strip in the window and returns its height in pixels (reported to the
  // banner listeners); unset, banners are 0 pixels high.
  using BannerPresenter = std::function<int()>;
  void SetBannerPresenter(BannerPresenter presenter) { _bannerPresenter = std::move(presenter); }

  // Shows the publisher's own screens in the window: called with "rateUs" or "privacy". Unset in
  // headless runs, where the rate-us prompt is only recorded and no privacy settings are offered.
  using NoticePresenter = std::function<void(std::string_view notice)>;
  void SetNoticePresenter(NoticePresenter presenter) { _noticePresenter = std::move(presenter); }

  [[nodiscard]] bool IsRewardedVideoReady() const override;
  void ShowRewardedVideo(std::string_view placement,
                         std::function<void(bool watched)> onComplete) override;
  int AddRewardedReadyListener(std::function<void(bool ready)> listener) override;
  void RemoveRewardedReadyListener(int token) override;
  void ShowInterstitial(std::string_view placement, std::function<void()> onContinue) override;
  void ShowBanners() override;
  int AddBannerStatusListener(std::function<void(int heightPixels)> listener) override;
  void RemoveBannerStatusListener(int token) override;
  int AddGameMusicPauseListener(std::function<void(bool paused)> listener) override;
  void RemoveGameMusicPauseListener(int token) override;
  // Offered where there is a screen to show them on.
  [[nodiscard]] bool ShouldOfferPrivacySettings() const override {
    return static_cast<bool>(_noticePresenter);
  }
  void ShowPrivacySettings() override;
  int AddConsentFormReadyListener(std::function<void(bool ready)> listener) override;
  void RemoveConsentFormReadyListener(int token) override;
  void ShowRateUs() override;
  void MissionStarted(int missionNumber, const AnalyticsParameters& values) override;
  void MissionCompleted(int missionNumber, const AnalyticsParameters& values) override;
  void MissionFailed(int missionNumber, const AnalyticsParameters& values) override;
  void LevelUp(int levelNumber) override;
  void CustomEvent(std::string_view name, const AnalyticsParameters& values) override;
  [[nodiscard]] bool GetRemoteBool(std::string_view key, bool fallback) const override;
  [[nodiscard]] int GetRemoteInt(std::string_view key, int fallback) const override;
  [[nodiscard]] float GetRemoteFloat(std::string_view key, float fallback) const override;
  [[nodiscard]] std::string GetRemoteString(std::string_view key,
                                            std::string_view fallback) const override;
  [[nodiscard]] bool IsRemoteConfigReady() const override { return _remoteReady; }
  int AddRemoteConfigReadyListener(std::function<void(bool ready)> listener) override;
  void RemoveRemoteConfigReadyListener(int token) override;

  // Pauses the game's music around a presented advertisement (the window overlay calls this).
  void SetGameMusicPaused(bool paused) { _musicPause.Raise(paused); }
  [[nodiscard]] const std::filesystem::path& AnalyticsFile() const { return _analyticsFile; }
  [[nodiscard]] int RateUsShownCount() const { return _rateUsShown; }

 private:
  LocalPublisherServices(Engine& engine, LocalPublisherSettings settings,
                         nlohmann::json remoteValues);
  void OnFrame();
  bool DrawWatched();
  void Append(nlohmann::ordered_json line);
  void WriteMission(const char* event, int missionNumber, const AnalyticsParameters& values);
  [[nodiscard]] const nlohmann::json* Remote(std::string_view key) const;

  Engine& _engine;
  LocalPublisherSettings _settings;
  // The remote configuration values (an object; never null).
  std::unique_ptr<nlohmann::json> _remote;
  std::filesystem::path _analyticsFile;
  std::ofstream _analytics;
  // Its own generator, so simulated ad outcomes never shift the game's random draws.
  std::mt19937_64 _adRandom;
  Presenter _presenter;
  BannerPresenter _bannerPresenter;
  NoticePresenter _noticePresenter;
  std::vector<std::function<void()>> _nextFrame;
  Signal<bool> _rewardedReady;
  Signal<int> _bannerStatus;
  Signal<bool> _musicPause;
  Signal<bool> _consentReady;
  Signal<bool> _remoteReadySignal;
  int _hookId = 0;
  bool _remoteReady = false;
  bool _announcedReadiness = false;
  int _rateUsShown = 0;
};

}  // namespace qr
