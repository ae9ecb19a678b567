/*
 * Plays the bonus round's interface without a game behind it: the tests feed it questions, answers
 * and star counts, then read back texts, panel alphas, button sprites and animator flags. A
 * question goes in through SetBonusStage, and FromQuestionToAnswerPanel then shows its result,
 * settles the round's slot and sends off the coins. Stars follow their own path, through
 * SetCurrentStars during play and SetBonusEndType on the end panel, where timed steps need Run to
 * advance the clock. Coin flights are caught by a callback instead of being drawn.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HudFixture.h"
#include "data/Levels.h"
#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "hud/BonusProgressSlot.h"
#include "hud/BonusStar.h"

namespace qr::test {
namespace {

using SlotState = Enums::BonusProgressSlotStateType;
using Stars = Enums::BonusStarsStateType;

class BonusModeUITest : public HudFixture {
 protected:
  // Builds the play and end panels with four rounds, and so four progress slots, on a 720 by 1280
  // layout.
  void SetUp() override {
    RectTransform& play = Element("BonusGamePanel", nullptr, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    RectTransform& end = Element("WinBonusPanel", nullptr, {0.5f, 0.5f}, {0, 0}, {720, 1280});
    ui = &BonusModeUI::CreateStandardPanels(play, end, 4);
    // Stands in for the coin animation. Every flight must be a projectile without a pre-animation;
    // its starting total, amount and final total are kept for comparison.
    ui->flyingCoins = [this](Enums::CurrencyFlyingAnimationType type,
                             Enums::CurrencyPreAnimationType pre, const glm::vec3&, int start,
                             int amount, int endValue) {
      EXPECT_EQ(type, Enums::CurrencyFlyingAnimationType::Projectile);
      EXPECT_EQ(pre, Enums::CurrencyPreAnimationType::None);
      flights.push_back({start, amount, endValue});
    };
    Frame();
  }

  // Makes a question in which only the result text and the answers vary. The texture's 8 by 6 size
  // is deliberately uneven, so a sprite that swapped width and height or covered only a part would
  // be noticed.
  static Levels Question(const std::string& result, std::vector<std::string> answers) {
    auto material = std::make_shared<Material>("Unlit", "bonus-picture");
    material->SetTexture("_MainTex", Texture::Solid("bonus-picture", 8, 6, 10, 200, 30));
    return Levels(Enums::QuestionTypes::ZoomOut, "Which one is older?", "The left one", result,
                  Enums::RevealTypes::None, 0.0f, material, material,
                  SharedList<std::string>(std::move(answers)));
  }
  // Reads the animator flag, that is, what the star was told to do, and not how it is drawn.
  static bool Lit(const BonusStar& star, const char* flag) { return star.anim->GetBool(flag); }
  BonusProgressSlot& Slot(int i) { return *ui->progressSlots[static_cast<size_t>(i)]; }

  BonusModeUI* ui = nullptr;
  std::vector<std::vector<int>> flights;
};

TEST(BonusModeRulesTest, StarCountsGiveTheEndState) {
  struct Case {
    int correct;
    Stars state;
  };
  // The full state begins at three stars, not four, and counts above four stay in it.
  for (const Case& c :
       {Case{0, Stars::NoStars}, Case{1, Stars::SomeStars}, Case{2, Stars::SomeStars},
        Case{3, Stars::FullStars}, Case{4, Stars::FullStars}, Case{6, Stars::FullStars}})
    EXPECT_EQ(BonusModeUI::GetBonusStarsStateByCount(c.correct), c.state) << c.correct;
}

TEST_F(BonusModeUITest, AResultWithASemicolonMakesAFindTheDifferenceQuestion) {
  // The semicolon alone decides the layout: the text before it goes to the upper answer and the
  // text after it to the lower one. The second argument is the round as the player reads it,
  // starting at 1.
  ui->SetBonusStage(Question("The left is older.;The right is newer.", {"Left", "Right"}), 3);
  EXPECT_EQ(ui->CurrentQuestionType(), Enums::BonusQuestionType::FindTheDifference);
  EXPECT_EQ(ui->questionRoundText->GetText(), "QUESTION 3");
  EXPECT_FLOAT_EQ(ui->onePicturePanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->twoPicturesPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->twoPicturesQuestionPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->twoPicturesAnswerPanel->Alpha(), 0.0f);
  EXPECT_EQ(ui->twoPicturesQuestionText->GetText(), "Which one is older?");
  EXPECT_EQ(ui->twoPicturesQuestionOptionsText->GetText(), "Left or Right");
  EXPECT_EQ(ui->twoPicturesAnswerText->GetText(), "The left one");
  EXPECT_EQ(ui->twoPicturesUpperAnswerText->GetText(), "The left is older.");
  EXPECT_EQ(ui->twoPicturesLowerAnswerText->GetText(), "The right is newer.");
  const Sprite& picture = ui->twoPicturesQuestionImage->GetSprite();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture.texture->Name(), "bonus-picture");
  EXPECT_EQ(picture.PixelSize(), glm::vec2(8, 6)) << "the whole texture";
}

TEST_F(BonusModeUITest, AResultWithoutSemicolonMakesANormalQuestionAndResetsTheButtons) {
  // Leaves traces of an earlier round, a pressed button and a timer one second in, for
  // SetBonusStage to clear.
  ui->TrySetButtonAsPressed(1);
  ui->SetBonusRevealTimer(3.0f);
  Run(1.0);
  ui->SetBonusStage(Question("Just one line.", {"Cat", "Dog", "Cow"}), 1);
  EXPECT_EQ(ui->CurrentQuestionType(), Enums::BonusQuestionType::Normal);
  EXPECT_FLOAT_EQ(ui->onePicturePanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->twoPicturesPanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->onePictureQuestionPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->onePictureAnswerPanel->Alpha(), 0.0f);
  EXPECT_EQ(ui->onePictureQuestionText->GetText(), "Which one is older?");
  EXPECT_EQ(ui->onePictureAnswerText->GetText(), "The left one");
  // There are three answers for four buttons: the spare button's text must be emptied, or it would
  // keep an answer from an earlier question.
  const std::vector<std::string> expected{"Cat", "Dog", "Cow", ""};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(ui->answerButtonsTexts[i]->GetText(), expected[i]);
    EXPECT_EQ(ui->answerButtonsImages[i]->GetSprite().texture,
              ui->unpressedAnswerButtonSprite.texture);
  }
  EXPECT_FLOAT_EQ(ui->timerPanel->Alpha(), 1.0f);
}

TEST_F(BonusModeUITest, TheTimerBarFallsLinearlyToExactlyZero) {
  ui->SetBonusRevealTimer(3.0f);
  // Half of the 3 seconds leaves the bar at 0.5; the tolerance allows for the frame on which the
  // clock stops.
  Run(1.5);
  EXPECT_NEAR(ui->timerSlider->Value(), 0.5f, 0.02f);
  Run(1.6);
  // At 3.1 seconds the time is up. The comparison is exact, so a sliver left over or a value below
  // zero would fail.
  EXPECT_EQ(ui->timerSlider->Value(), 0.0f);
}

TEST_F(BonusModeUITest, TheAnswerButtonsReportTheirIndexAndShowThePress) {
  std::vector<int> chosen;
  // A press reports its index through this callback. The pressed look is asked for separately,
  // with TrySetButtonAsPressed.
  ui->answerSelected = [&chosen](int index) { chosen.push_back(index); };
  ui->answerButtons[2]->Press();
  EXPECT_EQ(chosen, std::vector<int>{2});
  ui->TrySetButtonAsPressed(2);
  EXPECT_EQ(ui->answerButtonsImages[2]->GetSprite().texture, ui->pressedAnswerButtonSprite.texture);
  ui->TrySetButtonAsPressed(7);  // beyond the buttons: nothing
}

TEST_F(BonusModeUITest, ARightAnswerCompletesItsSlotFliesItsCoinsAndOpensTheNextRound) {
  ui->SetBonusStage(Question("One.", {"A", "B"}), 1);
  // The round index starts at 0 here, although SetBonusStage was given 1. The second argument is
  // the button holding the right answer, and the last one says whether the player chose it.
  ui->FromQuestionToAnswerPanel(0, 1, true);
  EXPECT_EQ(ui->onePictureAnswerPlayerResultText->GetText(), "Correct!");
  EXPECT_EQ(ui->onePictureAnswerPlayerResultText->Color(),
            glm::vec4(89.0f / 255.0f, 195.0f / 255.0f, 151.0f / 255.0f, 1.0f));
  EXPECT_FLOAT_EQ(ui->onePictureQuestionPanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->onePictureAnswerPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->timerPanel->Alpha(), 0.0f);
  EXPECT_EQ(Slot(0).State(), SlotState::Complete);
  EXPECT_EQ(Slot(0).panelBackgroundImage->Color(), ui->completedRoundColor);
  EXPECT_FLOAT_EQ(Slot(0).backgroundImage->Alpha(), 1.0f);
  EXPECT_TRUE(Slot(0).anim->GetTrigger("CoinTextVisibility"));
  // Settling slot 0 also moves slot 1 on to the current state.
  EXPECT_EQ(Slot(1).State(), SlotState::Current);
  EXPECT_EQ(Slot(1).panelBackgroundImage->Color(), ui->currentRoundColor);
  EXPECT_EQ(ui->answerButtonsImages[1]->GetSprite().texture, ui->correctAnswerButtonSprite.texture);
  EXPECT_EQ(ui->answerButtonsImages[0]->GetSprite().texture, ui->wrongAnswerButtonSprite.texture);

  ui->SetBonusStage(Question("Two.", {"A", "B"}), 2);
  ui->FromQuestionToAnswerPanel(1, 0, true);
  // Each entry is start, amount and end. The first round pays 15 on top of 0; the second pays 30
  // on top of those 15, which gives 45.
  EXPECT_EQ(flights, (std::vector<std::vector<int>>{{0, 15, 15}, {15, 30, 45}}));
  EXPECT_EQ(ui->currentlyRewardedCoins, 45);
}

TEST_F(BonusModeUITest, AWrongAnswerFailsItsSlotAndARoundBeyondTheSlotsStillShowsTheResult) {
  ui->SetBonusStage(Question("First.;Second.", {"A", "B"}), 4);
  // Index 3 is the last of the four slots, so there is no following slot to open.
  ui->FromQuestionToAnswerPanel(3, 0, false);
  EXPECT_EQ(ui->twoPicturesAnswerPlayerResultText->GetText(), "Incorrect :(");
  EXPECT_EQ(ui->twoPicturesAnswerPlayerResultText->Color(),
            glm::vec4(243.0f / 255.0f, 115.0f / 255.0f, 122.0f / 255.0f, 1.0f));
  EXPECT_FLOAT_EQ(ui->twoPicturesAnswerPanel->Alpha(), 1.0f);
  EXPECT_EQ(Slot(3).State(), SlotState::Failed);
  EXPECT_EQ(Slot(3).panelBackgroundImage->Color(), ui->failedRoundColor);
  EXPECT_TRUE(flights.empty());

  ui->SetBonusStage(Question("Fifth.", {"A", "B"}), 5);
  // Index 4 lies past the last slot. The result text and button sprites must still change, while
  // slots and coins stay untouched.
  ui->FromQuestionToAnswerPanel(4, 1, true);
  EXPECT_EQ(ui->onePictureAnswerPlayerResultText->GetText(), "Correct!");
  EXPECT_EQ(ui->answerButtonsImages[1]->GetSprite().texture, ui->correctAnswerButtonSprite.texture);
  EXPECT_TRUE(flights.empty()) << "no slot, no coins";
  EXPECT_EQ(Slot(3).State(), SlotState::Failed);
}

TEST_F(BonusModeUITest, ThreeStarsGiveTheSpecialRewardWithoutTheSpecialLook) {
  // The count is raised one star at a time, as rounds won one after another would do.
  for (int stars = 1; stars <= 3; ++stars)
    ui->SetCurrentStars(stars);
  EXPECT_EQ(ui->fullStarsCoinsText->GetText(), "+30");
  EXPECT_EQ(ui->fullStarsText->GetText(), "Special Reward");
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(Lit(*ui->inGameStarsImages[static_cast<size_t>(i)], "StarActivated"));
  EXPECT_FALSE(Lit(*ui->inGameStarsImages[3], "StarActivated"));
  // Waits beyond the one second after which four stars would get the special look, so its absence
  // here is not just a matter of timing.
  Run(1.2);
  EXPECT_FALSE(Lit(*ui->inGameStarsImages[0], "SpecialStarActivated"));
}

TEST_F(BonusModeUITest, FourStarsGiveTheGeniusPrizeAndEveryStarTheSpecialLookASecondLater) {
  ui->SetCurrentStars(0);
  ui->SetCurrentStars(1);
  ui->SetCurrentStars(1);  // the same count changes nothing
  EXPECT_EQ(ui->CurrentStars(), 1);
  for (int stars = 2; stars <= 4; ++stars)
    ui->SetCurrentStars(stars);
  EXPECT_EQ(ui->fullStarsCoinsText->GetText(), "+60");
  EXPECT_EQ(ui->fullStarsText->GetText(), "Genius Prize");
  // The two checks bracket the delay: nothing at 0.9 seconds, every star special at 1.1.
  Run(0.9);
  EXPECT_FALSE(Lit(*ui->inGameStarsImages[0], "SpecialStarActivated"));
  Run(0.2);
  for (const auto& star : ui->inGameStarsImages)
    EXPECT_TRUE(Lit(*star, "SpecialStarActivated"));
}

TEST_F(BonusModeUITest, TheEndPanelOfFourStarsLightsThemHalfASecondApartThenMakesThemSpecial) {
  // The end panel is told only FullStars, which three stars would give as well; the count set here
  // is what lets it light a fourth star and add the special look.
  for (int stars = 1; stars <= 4; ++stars)
    ui->SetCurrentStars(stars);
  ui->SetBonusEndType(Stars::FullStars);
  EXPECT_FLOAT_EQ(ui->completedStarsPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->partlyStarsPanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->failedStarsPanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->onePicturePanel->Alpha(), 0.0f);
  // The answer buttons must stop taking input and stop catching touches once the end panel is up.
  EXPECT_FALSE(ui->answersButtonsPanel->Interactable());
  EXPECT_FALSE(ui->answersButtonsPanel->BlocksRaycasts());
  const auto& end = ui->starsImages;
  // The checks fall just after each step. At 1.05 seconds the first star is lit and the second,
  // half a second behind, is not. The end panel uses the flag without the aura, so StarActivated
  // stays off.
  Run(1.05);
  EXPECT_TRUE(Lit(*end[0], "StarActivatedNoAura"));
  EXPECT_FALSE(Lit(*end[0], "StarActivated"));
  EXPECT_FALSE(Lit(*end[1], "StarActivatedNoAura"));
  // Now at 2.55 seconds: the fourth star came on three half-second steps after the first, and no
  // special look has begun.
  Run(1.5);
  EXPECT_TRUE(Lit(*end[3], "StarActivatedNoAura"));
  EXPECT_FALSE(Lit(*end[0], "SpecialStarActivated"));
  // At 3.05 seconds the special look starts with the first star, and it moves along at the same
  // half-second pace, reaching the fourth by 4.55.
  Run(0.5);
  EXPECT_TRUE(Lit(*end[0], "SpecialStarActivated"));
  EXPECT_FALSE(Lit(*end[1], "SpecialStarActivated"));
  Run(1.5);
  EXPECT_TRUE(Lit(*end[3], "SpecialStarActivated"));
}

TEST_F(BonusModeUITest, NoCorrectRoundShowsOnlyTheFailedPanelAndLightsNoStar) {
  ui->SetBonusEndType(BonusModeUI::GetBonusStarsStateByCount(0));
  EXPECT_EQ(ui->BonusEndType(), Stars::NoStars);
  EXPECT_FLOAT_EQ(ui->failedStarsPanel->Alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ui->completedStarsPanel->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ui->partlyStarsPanel->Alpha(), 0.0f);
  // Longer than the 2.55 seconds by which four stars are lit in the test above, so a star that was
  // wrongly scheduled would show.
  Run(3.0);
  for (const auto& star : ui->starsImages)
    EXPECT_FALSE(Lit(*star, "StarActivatedNoAura"));
  ui->UpdateBonusEarnedCoinsText("5");
  EXPECT_EQ(ui->bonusEarnedCoinsText->GetText(), "5");
}

}  // namespace
}  // namespace qr::test
