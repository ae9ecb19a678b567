// Which button the built-in player taps among those on screen.
#include <optional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/AutoplayButtons.h"

namespace qr {
namespace {

// Checks which button is chosen when the names on screen and the player's attitude to offers are
// given. The rows at the end of the file feed one test body, which passes a row's names to
// AutoplayButtons::Choose and compares the name at the returned index with the expected one. An
// empty expected name means that nothing may be chosen. No engine or scene is started, so a new
// panel needs only a new row.
struct ChoiceCase {
  const char* panel;
  std::vector<std::string_view> onScreen;
  bool takeOffers;
  // The name tapped; empty when nothing is.
  std::string_view tapped;
};

// gtest finds this overload by the argument's type and uses it to describe a failing row, which
// would otherwise be printed as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
  *os << c.panel << (c.takeOffers ? " taking offers" : " declining");
}

class AutoplayButtonsChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(AutoplayButtonsChoice, TapsWhatAPlayerOfThatMindWould) {
  const ChoiceCase& c = GetParam();
  // The result is an index into onScreen, not a name, so it has to be checked for a value before
  // it is used to look the name up.
  const std::optional<size_t> choice = AutoplayButtons::Choose(c.onScreen, c.takeOffers);
  if (c.tapped.empty()) {
    EXPECT_FALSE(choice.has_value());
  } else {
    ASSERT_TRUE(choice.has_value());
    EXPECT_EQ(c.onScreen[*choice], c.tapped);
  }
}

// Several panels appear twice with the same buttons and only takeOffers flipped, which shows that
// the attitude decides: the revive panel gives Revive for true and LoseLastRoundNoThanks for
// false.
INSTANTIATE_TEST_SUITE_P(
    Panels, AutoplayButtonsChoice,
    testing::Values(
        ChoiceCase{"revive panel", {"LoseLastRoundNoThanks", "Revive"}, true, "Revive"},
        ChoiceCase{
            "revive panel", {"LoseLastRoundNoThanks", "Revive"}, false, "LoseLastRoundNoThanks"},
        ChoiceCase{
            "model coins", {"ModelDoubleCoins", "ModelSkipDoubleCoins"}, true, "ModelDoubleCoins"},
        ChoiceCase{"model coins",
                   {"ModelDoubleCoins", "ModelSkipDoubleCoins"},
                   false,
                   "ModelSkipDoubleCoins"},
        ChoiceCase{"bonus offer", {"BonusSkip", "BonusNext", "BonusStart"}, true, "BonusStart"},
        ChoiceCase{"bonus offer", {"BonusSkip", "BonusNext", "BonusStart"}, false, "BonusNext"},
        ChoiceCase{"survival win",
                   {"SurvivalDoubleCoins", "SurvivalSkipDoubleCoins", "SurvivalContinue"},
                   false,
                   "SurvivalSkipDoubleCoins"},
        ChoiceCase{"wheel after a spin",
                   {"SpinAgainButton", "SkipButton", "CollectButton"},
                   true,
                   "SpinAgainButton"},
        ChoiceCase{"wheel after a spin",
                   {"SpinAgainButton", "SkipButton", "CollectButton"},
                   false,
                   "SkipButton"},
        ChoiceCase{"a step on beside a refusal", {"SkipButton", "OpenButton"}, true, "OpenButton"},
        ChoiceCase{"premature panel", {"PrematureMenu", "PrematureRetry"}, false, "PrematureRetry"},
        ChoiceCase{"an advertisement over a panel", {"Continue", "Close"}, true, "Close"},
        ChoiceCase{"power-ups are not panel steps", {"UseClue", "MoreTime"}, true, ""},
        ChoiceCase{"unknown buttons are left alone", {"AnswerButton", "Settings"}, true, ""},
        ChoiceCase{"nothing on screen", {}, true, ""}));

}  // namespace
}  // namespace qr
