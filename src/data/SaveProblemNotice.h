#pragma once

#include <functional>
#include <string_view>

#include "engine/core/EngineService.h"

namespace qr {

// How the player hears that the profile is not being saved. The profile raises it once when
// saving starts to fail (and once when a save file cannot be opened at all); a windowed run
// installs a presenter that shows a small notice. Without one, the log's warning line is all.
class SaveProblemNotice : public EngineService {
 public:
  using Presenter = std::function<void(std::string_view text)>;

  static constexpr std::string_view kNotSaved =
      "Your progress could not be saved. The game plays on and tries again at the next save.";
  static constexpr std::string_view kCannotOpen =
      "Your saved progress could not be opened, so it is left as it is and this game is not "
      "saved.";

  void SetPresenter(Presenter presenter) { _presenter = std::move(presenter); }
  void Tell(std::string_view text) const {
    if (_presenter) _presenter(text);
  }

 private:
  Presenter _presenter;
};

}  // namespace qr
