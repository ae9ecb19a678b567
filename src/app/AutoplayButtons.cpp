#include "app/AutoplayButtons.h"

#include <array>
#include <utility>

namespace qr {

namespace {

using Kind = AutoplayButtons::Kind;

constexpr std::array<std::pair<std::string_view, Kind>, 29> kButtons{{
    // Between rounds and along the stage-won chain.
    {"Continue", Kind::Continue},
    {"TrophyNext", Kind::Continue},
    {"ModelNext", Kind::Continue},
    {"SurvivalContinue", Kind::Continue},
    {"BonusCollect", Kind::Continue},
    {"TutorialPlay", Kind::Continue},
    {"FreeStart", Kind::Continue},
    // The gift wheel: spin, then collect what it stopped on.
    {"OpenButton", Kind::Continue},
    {"CollectButton", Kind::Continue},
    // Rewarded-video offers.
    {"Revive", Kind::Offer},
    {"RevivableSkipRound", Kind::Offer},
    {"PrematureSkipRound", Kind::Offer},
    {"ModelDoubleCoins", Kind::Offer},
    {"SurvivalDoubleCoins", Kind::Offer},
    {"BonusStart", Kind::Offer},
    {"Collect", Kind::Offer},
    {"SpinAgainButton", Kind::Offer},
    // Their refusals.
    {"LoseLastRoundNoThanks", Kind::Decline},
    {"PrematureRetry", Kind::Decline},
    {"ModelSkipDoubleCoins", Kind::Decline},
    {"SurvivalSkipDoubleCoins", Kind::Decline},
    {"BonusNext", Kind::Decline},
    {"ModelSkip", Kind::Decline},
    {"SkipButton", Kind::Decline},
    // Power-ups during the choice.
    {"UseClue", Kind::PowerUp},
    {"RemoveAnswer", Kind::PowerUp},
    {"MoreTime", Kind::PowerUp},
    // The simulated advertisement.
    {"Close", Kind::AdClose},
    // Left to the player: back to the menu from a lost stage (it retries instead).
    {"PrematureMenu", Kind::Unknown},
}};

int Rank(Kind kind, bool takeOffers) {
  switch (kind) {
    case Kind::AdClose:
      return 0;
    case Kind::Offer:
      return takeOffers ? 1 : -1;
    case Kind::Continue:
      return 2;
    case Kind::Decline:
      return takeOffers ? 3 : 1;
    case Kind::PowerUp:
    case Kind::Unknown:
      break;
  }
  return -1;
}

}  // namespace

AutoplayButtons::Kind AutoplayButtons::KindOf(std::string_view name) {
  for (const auto& [known, kind] : kButtons) {
    if (known == name) return kind;
  }
  return Kind::Unknown;
}

std::optional<size_t> AutoplayButtons::Choose(std::span<const std::string_view> names,
                                              bool takeOffers) {
  std::optional<size_t> best;
  int bestRank = 0;
  for (size_t i = 0; i < names.size(); ++i) {
    const int rank = Rank(KindOf(names[i]), takeOffers);
    if (rank < 0) continue;
    if (!best || rank < bestRank) {
      best = i;
      bestRank = rank;
    }
  }
  return best;
}

}  // namespace qr
