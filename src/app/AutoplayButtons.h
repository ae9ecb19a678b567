#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace qr {

// Which of the interface's buttons the built-in player taps, by the buttons' object names. The
// game scenes' panels name their buttons; a name the player does not know is never tapped.
class AutoplayButtons {
 public:
  enum class Kind {
    // Moves the chain on with nothing to gain or give up: CONTINUE, NEXT, the wheel's SPIN...
    Continue,
    // A rewarded-video offer at a panel: revive, skip the round, double coins, the bonus level.
    Offer,
    // Turns an offer down: NO THANKS, the plain collect, the bonus skip.
    Decline,
    // A power-up offered while the choice is open (clue, remove an answer, more time).
    PowerUp,
    // Closes a simulated advertisement once its countdown has run out.
    AdClose,
    Unknown,
  };

  [[nodiscard]] static Kind KindOf(std::string_view name);

  // The button to tap among those a player could tap now (their names), or none: taking the
  // offers, an offer before a step on and a step on before a refusal; else a refusal before a
  // step on, never an offer. Power-ups are the player's own call and are not chosen here. The
  // first of the names wins between two of a kind.
  [[nodiscard]] static std::optional<size_t> Choose(std::span<const std::string_view> names,
                                                    bool takeOffers);
};

}  // namespace qr
