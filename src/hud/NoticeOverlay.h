#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace qr {

class Engine;
class LocalPublisherServices;

// The publisher's own screens in a windowed run, drawn over the whole interface: the rate-us
// prompt and the privacy settings. Each is a card with a few words and its buttons; the game's
// music is paused while it shows, as around an advertisement. It survives scene loads.
class NoticeOverlay : public Component {
 public:
  // The notices `services` shows through the overlay.
  static constexpr std::string_view kRateUs = "rateUs";
  static constexpr std::string_view kPrivacy = "privacy";
  // The profile's notice that a save failed or a save file could not be opened.
  static constexpr std::string_view kSaveProblem = "saveProblem";

  // Makes `services` show its rate-us prompt and privacy settings with this overlay, and the
  // profile's save problems (SaveProblemNotice) as well.
  static void Install(Engine& engine, LocalPublisherServices& services);

  // Shows notice `notice` (kRateUs, kPrivacy or kSaveProblem with its `body`) over the active
  // scene; `musicPaused` is raised with true now and with false when it closes. Another notice
  // still open is closed first.
  static NoticeOverlay& Show(Engine& engine, std::string_view notice,
                             std::function<void(bool paused)> musicPaused,
                             const std::string& body = {});

  // Any of its buttons: removes the overlay and lets the music play again.
  void Close();
  void OnDestroy() override;

 private:
  std::function<void(bool)> _musicPaused;
  bool _closed = false;
};

}  // namespace qr
