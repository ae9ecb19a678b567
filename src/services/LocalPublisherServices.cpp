/*
 * Simulates a publisher's services locally, driven by one engine frame hook. Create merges the
 * remote values from file and options before the object exists; afterwards they are only read.
 * Each frame the hook announces readiness where due and runs the advertisement callbacks queued in
 * _nextFrame. Analytics calls build a JSON object and pass it to Append, which stamps it with the
 * game time and writes one line. Presenters, when set, take over what would otherwise be simulated
 * or only logged.
 */
#include "services/LocalPublisherServices.h"

#include <cmath>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace qr {

namespace {

constexpr const char* kRemoteConfigFile = "remote-config.json";
constexpr const char* kAnalyticsFile = "analytics.jsonl";

// A --remote value as the type it spells: true/false, a number, else text.
nlohmann::json ParseRemoteText(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // With exceptions turned off, text that does not parse comes back as a discarded value. Only
  // numbers are accepted here, so "12" becomes an integer and "1.5" a float, while "null" or "[1]"
  // stays text.
  nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
  if (!number.is_discarded() && number.is_number()) return number;
  return text;
}

// Keeps the entries in their own order, since the ordered type writes keys as inserted. Each value
// is stored with its own JSON type through the visit; a repeated name keeps its first place and
// takes the last value.
nlohmann::ordered_json ToJson(const AnalyticsParameters& values) {
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  // A plain pair rather than a structured binding: clang 14 cannot capture those.
  for (const auto& entry : values.Entries()) {
    const auto& name = entry.first;
    std::visit([&object, &name](const auto& v) { object[name] = v; }, entry.second);
  }
  return object;
}

}  // namespace

Result<std::unique_ptr<LocalPublisherServices>> LocalPublisherServices::Create(
    Engine& engine, LocalPublisherSettings settings) {
  nlohmann::json remote = nlohmann::json::object();
  const std::filesystem::path file = settings.dataDir / kRemoteConfigFile;
  // The overload with an error code does not throw: a path that cannot be examined counts as
  // absent, and only the options apply.
  std::error_code missing;
  if (std::filesystem::exists(file, missing)) {
    std::ifstream in(file);
    if (!in) return Error{file.string() + ": cannot be read"};
    try {
      remote = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& error) {  // a number beyond a double's range too
      return Error{file.string() + ": not valid JSON (" + error.what() + ")"};
    }
    if (!remote.is_object()) {
      return Error{file.string() + ": expected an object of key and value pairs"};
    }
  }
  for (const auto& [key, text] : settings.remote)
    remote[key] = ParseRemoteText(text);
  // The constructor is private, so make_unique could not call it.
  return std::unique_ptr<LocalPublisherServices>(
      new LocalPublisherServices(engine, std::move(settings), std::move(remote)));
}

// The parameter is moved from first, so the later initializers read the member _settings. That
// relies on _settings being declared before _analyticsFile and _adRandom in the class.
LocalPublisherServices::LocalPublisherServices(Engine& engine, LocalPublisherSettings settings,
                                               nlohmann::json remoteValues)
    : _engine(engine),
      _settings(std::move(settings)),
      _remote(std::make_unique<nlohmann::json>(std::move(remoteValues))),
      _analyticsFile(_settings.dataDir / kAnalyticsFile),
      _adRandom(_settings.seed ^ 0x9e3779b97f4a7c15ull) {
  // The hook captures this, so the destructor must remove it, and the engine has to outlive this
  // object.
  _hookId = _engine.AddFrameHook(FramePhase::Input, [this](Engine&) { OnFrame(); });
}

LocalPublisherServices::~LocalPublisherServices() {
  _engine.RemoveFrameHook(_hookId);
}

// Rewarded readiness is raised once, on the first frame; a listener added later has to ask
// IsRewardedVideoReady itself. The remote flag is set before its signal, so a listener that
// queries IsRemoteConfigReady already sees true.
void LocalPublisherServices::OnFrame() {
  if (!_announcedReadiness) {
    _announcedReadiness = true;
    _rewardedReady.Raise(IsRewardedVideoReady());
  }
  if (!_remoteReady && _engine.GetTime().GameTimeExact() >= _settings.remoteReadyDelay) {
    _remoteReady = true;
    _remoteReadySignal.Raise(true);
  }
  // Moved out first: a callback may request the next advertisement.
  auto due = std::move(_nextFrame);
  // A moved-from vector has no guaranteed content, so it is emptied explicitly. Requests made by
  // the callbacks below land in it and wait for the next frame.
  _nextFrame.clear();
  for (auto& callback : due)
    callback();
}

// Only Mix advances the generator, an even draw meaning watched. The other outcomes leave the
// random sequence untouched.
bool LocalPublisherServices::DrawWatched() {
  switch (_settings.ads) {
    case AdOutcome::Watch:
      return true;
    case AdOutcome::Skip:
    case AdOutcome::Unavailable:
      return false;
    case AdOutcome::Mix:
      return (_adRandom() & 1u) == 0u;
  }
  return false;
}

bool LocalPublisherServices::IsRewardedVideoReady() const {
  return _settings.ads != AdOutcome::Unavailable;
}

// Unavailable bypasses the presenter and reports false on a later frame. In the simulated case the
// result is drawn now, at the request, and only its delivery is deferred.
void LocalPublisherServices::ShowRewardedVideo(std::string_view placement,
                                               std::function<void(bool watched)> onComplete) {
  // Calling an empty std::function throws, so a missing callback is replaced by one that does
  // nothing.
  if (!onComplete) onComplete = [](bool) {};
  LogDebug("publisher: rewarded video \"{}\"", placement);
  if (_presenter && IsRewardedVideoReady()) {
    _presenter("rewarded", placement, std::move(onComplete));
    return;
  }
  const bool watched = DrawWatched();
  _nextFrame.push_back([done = std::move(onComplete), watched] { done(watched); });
}

int LocalPublisherServices::AddRewardedReadyListener(std::function<void(bool ready)> listener) {
  return _rewardedReady.Add(std::move(listener));
}
void LocalPublisherServices::RemoveRewardedReadyListener(int token) {
  _rewardedReady.Remove(token);
}

// Without a presenter, or with Unavailable, the continuation runs inside this call, unlike the
// rewarded video's. A caller must have its state ready before calling.
void LocalPublisherServices::ShowInterstitial(std::string_view placement,
                                              std::function<void()> onContinue) {
  if (!onContinue) onContinue = [] {};
  LogDebug("publisher: interstitial \"{}\"", placement);
  if (_presenter && _settings.ads != AdOutcome::Unavailable) {
    _presenter("interstitial", placement, [done = std::move(onContinue)](bool) { done(); });
    return;
  }
  onContinue();
}

void LocalPublisherServices::ShowBanners() {
  // Listeners are told even when there is no presenter; they then receive a height of 0.
  _bannerStatus.Raise(_bannerPresenter ? _bannerPresenter() : 0);
}
int LocalPublisherServices::AddBannerStatusListener(std::function<void(int)> listener) {
  return _bannerStatus.Add(std::move(listener));
}
void LocalPublisherServices::RemoveBannerStatusListener(int token) {
  _bannerStatus.Remove(token);
}
int LocalPublisherServices::AddGameMusicPauseListener(std::function<void(bool)> listener) {
  return _musicPause.Add(std::move(listener));
}
void LocalPublisherServices::RemoveGameMusicPauseListener(int token) {
  _musicPause.Remove(token);
}
void LocalPublisherServices::ShowPrivacySettings() {
  LogInfo("publisher: privacy settings");
  if (_noticePresenter) _noticePresenter("privacy");
}
int LocalPublisherServices::AddConsentFormReadyListener(std::function<void(bool)> listener) {
  return _consentReady.Add(std::move(listener));
}
void LocalPublisherServices::RemoveConsentFormReadyListener(int token) {
  _consentReady.Remove(token);
}

void LocalPublisherServices::ShowRateUs() {
  ++_rateUsShown;
  LogInfo("publisher: rate-us prompt");
  Append({{"event", "rateUs"}});
  if (_noticePresenter) _noticePresenter("rateUs");
}

// Opens the file on the first event and adds to what earlier runs wrote. If opening fails the
// event is logged as an error and dropped, and the next event tries again.
void LocalPublisherServices::Append(nlohmann::ordered_json line) {
  if (!_analytics.is_open()) {
    std::error_code ignored;
    std::filesystem::create_directories(_settings.dataDir, ignored);
    _analytics.open(_analyticsFile, std::ios::app);
    if (!_analytics) {
      LogError("publisher: cannot write {}", _analyticsFile.string());
      return;
    }
  }
  // The time comes first in the line, rounded to milliseconds: 12.34567 becomes 12345.67, then
  // 12346, then 12.346.
  nlohmann::ordered_json stamped = {
      {"time", std::round(_engine.GetTime().GameTimeExact() * 1000.0) / 1000.0}};
  for (auto& [key, value] : line.items())
    stamped[key] = value;
  _analytics << stamped.dump() << '\n';
  // Flushed after each line, so events already written are not lost in the stream's buffer if the
  // process ends abruptly.
  _analytics.flush();
}

void LocalPublisherServices::WriteMission(const char* event, int missionNumber,
                                          const AnalyticsParameters& values) {
  Append({{"event", event}, {"number", missionNumber}, {"params", ToJson(values)}});
}

void LocalPublisherServices::MissionStarted(int missionNumber, const AnalyticsParameters& values) {
  WriteMission("missionStarted", missionNumber, values);
}
void LocalPublisherServices::MissionCompleted(int missionNumber,
                                              const AnalyticsParameters& values) {
  WriteMission("missionCompleted", missionNumber, values);
}
void LocalPublisherServices::MissionFailed(int missionNumber, const AnalyticsParameters& values) {
  WriteMission("missionFailed", missionNumber, values);
}
void LocalPublisherServices::LevelUp(int levelNumber) {
  Append({{"event", "levelUp"}, {"number", levelNumber}});
}
void LocalPublisherServices::CustomEvent(std::string_view name, const AnalyticsParameters& values) {
  Append({{"event", std::string(name)}, {"params", ToJson(values)}});
}

// The pointer refers into _remote, which is not modified after construction, so it stays valid as
// long as this object. Null means the key is absent.
const nlohmann::json* LocalPublisherServices::Remote(std::string_view key) const {
  const auto it = _remote->find(key);
  return it == _remote->end() ? nullptr : &*it;
}

// A value of the wrong type is logged here, while the other getters fall back silently.
bool LocalPublisherServices::GetRemoteBool(std::string_view key, bool fallback) const {
  const nlohmann::json* value = Remote(key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  LogWarn("publisher: remote value \"{}\" is not true or false; keeping {}", key, fallback);
  return fallback;
}

int LocalPublisherServices::GetRemoteInt(std::string_view key, int fallback) const {
  const nlohmann::json* value = Remote(key);
  // Only whole-number JSON values count: 3.0 gives the fallback here, whereas GetRemoteFloat
  // accepts both 3 and 3.0.
  if (value && value->is_number_integer()) return value->get<int>();
  return fallback;
}

float LocalPublisherServices::GetRemoteFloat(std::string_view key, float fallback) const {
  const nlohmann::json* value = Remote(key);
  if (value && value->is_number()) return value->get<float>();
  return fallback;
}

std::string LocalPublisherServices::GetRemoteString(std::string_view key,
                                                    std::string_view fallback) const {
  const nlohmann::json* value = Remote(key);
  if (value && value->is_string()) return value->get<std::string>();
  return std::string(fallback);
}

int LocalPublisherServices::AddRemoteConfigReadyListener(std::function<void(bool)> listener) {
  return _remoteReadySignal.Add(std::move(listener));
}
void LocalPublisherServices::RemoveRemoteConfigReadyListener(int token) {
  _remoteReadySignal.Remove(token);
}

}  // namespace qr
