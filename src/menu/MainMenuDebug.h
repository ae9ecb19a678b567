#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class MainUI;

// Three debug text inputs of the menu (shown only with --debug): add coins, jump to a league,
// set the completed stage. Text that is not a whole number is ignored.
class MainMenuDebug : public Component {
 public:
  Ref<MainUI> mainUI;

  void OnDebugCoinsChange(const std::string& amount);
  void OnDebugLeagueChange(const std::string& index);
  void OnDebugTournamentChange(const std::string& index);

  // A whole number in decimal (optional sign), nothing else.
  [[nodiscard]] static std::optional<int> ParseWholeNumber(const std::string& text);
};

}  // namespace qr
