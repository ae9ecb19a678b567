#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/EngineService.h"
#include "services/AnalyticsParameters.h"

namespace qr {

// Everything the game uses of the publisher's services: advertising, analytics, remote
// configuration, privacy consent and the rate-us prompt. The game reaches them only through this
// interface (found as an engine service); LocalPublisherServices implements it on this machine.
class PublisherServices : public EngineService {
 public:
  // Rewarded video. Callers grant a reward only when the completion callback reports true.
  [[nodiscard]] virtual bool IsRewardedVideoReady() const = 0;
  virtual void ShowRewardedVideo(std::string_view placement,
                                 std::function<void(bool watched)> onComplete) = 0;
  // Called whenever availability changes; returns a token for removal.
  virtual int AddRewardedReadyListener(std::function<void(bool ready)> listener) = 0;
  virtual void RemoveRewardedReadyListener(int token) = 0;

  // Interstitial: the caller proceeds only in `onContinue`, called once the ad is over or when
  // none is shown.
  virtual void ShowInterstitial(std::string_view placement, std::function<void()> onContinue) = 0;

  // Banners, and the banner height in pixels once one is shown.
  virtual void ShowBanners() = 0;
  virtual int AddBannerStatusListener(std::function<void(int heightPixels)> listener) = 0;
  virtual void RemoveBannerStatusListener(int token) = 0;

  // True while an advertisement needs the game silent, false after.
  virtual int AddGameMusicPauseListener(std::function<void(bool paused)> listener) = 0;
  virtual void RemoveGameMusicPauseListener(int token) = 0;

  // Privacy.
  [[nodiscard]] virtual bool ShouldOfferPrivacySettings() const = 0;
  virtual void ShowPrivacySettings() = 0;
  virtual int AddConsentFormReadyListener(std::function<void(bool ready)> listener) = 0;
  virtual void RemoveConsentFormReadyListener(int token) = 0;

  virtual void ShowRateUs() = 0;

  // Analytics.
  virtual void MissionStarted(int missionNumber, const AnalyticsParameters& values) = 0;
  virtual void MissionCompleted(int missionNumber, const AnalyticsParameters& values) = 0;
  virtual void MissionFailed(int missionNumber, const AnalyticsParameters& values) = 0;
  virtual void LevelUp(int levelNumber) = 0;
  virtual void CustomEvent(std::string_view name, const AnalyticsParameters& values) = 0;

  // Remote configuration: the value for `key`, or `fallback` when it is missing or not of the
  // asked type.
  [[nodiscard]] virtual bool GetRemoteBool(std::string_view key, bool fallback) const = 0;
  [[nodiscard]] virtual int GetRemoteInt(std::string_view key, int fallback) const = 0;
  [[nodiscard]] virtual float GetRemoteFloat(std::string_view key, float fallback) const = 0;
  [[nodiscard]] virtual std::string GetRemoteString(std::string_view key,
                                                    std::string_view fallback) const = 0;
  [[nodiscard]] virtual bool IsRemoteConfigReady() const = 0;
  virtual int AddRemoteConfigReadyListener(std::function<void(bool ready)> listener) = 0;
  virtual void RemoveRemoteConfigReadyListener(int token) = 0;
};

}  // namespace qr
