#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class Button;
class Engine;
class GameObject;
class LocalPublisherServices;
class Text;

// A simulated advertisement drawn over the whole interface of a windowed run: the kind and the
// placement name, a countdown and a close button. A rewarded video counts as watched only when
// it is closed after the countdown has run out; an interstitial continues whenever it is closed.
// The game's music is paused while it shows. It survives scene loads, so the caller's completion
// always arrives.
class AdOverlay : public Component {
 public:
  // Seconds the countdown runs (real frame time, not scaled game time).
  static constexpr float kCountdownSeconds = 5.0f;
  // Canvas units of the banner strip at the bottom of the reference 720 x 1280 screen.
  static constexpr float kBannerHeight = 50.0f;

  // Called once with true when the rewarded video was watched to the end.
  using Done = std::function<void(bool watched)>;

  std::string kind;
  std::string placement;
  Ref<Text> countdownText;
  Ref<Button> closeButton;

  // Makes `services` present its advertisements with this overlay and show the banner strip.
  static void Install(Engine& engine, LocalPublisherServices& services);

  // Shows an overlay over the active scene; `musicPaused` is raised with true now and with false
  // when it closes.
  static AdOverlay& Show(Engine& engine, std::string_view kind, std::string_view placement,
                         Done done, std::function<void(bool paused)> musicPaused);
  // The banner strip at the bottom of the active scene, made into `banner` unless that still
  // holds the strip (it goes with its scene). Returns its height in screen pixels.
  static int ShowBanner(Engine& engine, Ref<GameObject>& banner);

  [[nodiscard]] bool IsRewarded() const { return kind == "rewarded"; }
  [[nodiscard]] float SecondsLeft() const { return _secondsLeft; }
  // The close button: reports the outcome and removes the overlay.
  void Close();

  void Update() override;
  void OnDestroy() override;

 private:
  void WriteCountdown();

  Done _done;
  std::function<void(bool)> _musicPaused;
  float _secondsLeft = kCountdownSeconds;
  bool _closed = false;
};

}  // namespace qr
