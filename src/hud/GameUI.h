#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "services/AnalyticsParameters.h"

namespace qr {

class BonusModeUI;
class Button;
class CanvasGroup;
class GameCameraAndLightsManager;
class GameObject;
class GameStageManager;
class GameUIAnimations;
class GameUIProgressbar;
class Image;
class LearnCard;
class LogicManager;
class NewInGameName;
class RVButton;
class RectTransform;
class RouletteManager;
class Slider;
class Text;
class Texture;
class Transform;
class WorldToScreenCoinsCreator;

// The heads-up display of a game scene: stage title, round line, competitors counter, coins and
// stars counters, power-up offers, and every end-of-round, end-of-stage and lose panel with its
// timed chain. The match controller drives it; it calls back into the controller to continue,
// revive or skip. One per game scene; nothing carries over to the next match.
//
// A "panel" is a CanvasGroup: showing it sets opacity 1, interactive and hit-testable together;
// setting only its opacity leaves the other two as they are.
class GameUI : public Component {
 public:
  // Seconds: a fade-out step and how much opacity it takes away.
  static constexpr float kFadeStepSeconds = 0.02f;
  static constexpr float kFadeStep = 0.05f;
  // Seconds: a step of the revive countdown.
  static constexpr float kReviveStepSeconds = 0.02f;

  // Where a flying reward takes off: a point of the scene (projected by the main camera) or a
  // point of the screen (an interface element).
  struct FlightOrigin {
    bool isScreenPoint = false;
    glm::vec3 world{0.0f};
    glm::vec2 screen{0.0f};
    [[nodiscard]] static FlightOrigin World(const glm::vec3& at) { return {false, at, {}}; }
    [[nodiscard]] static FlightOrigin Screen(const glm::vec2& at) { return {true, {}, at}; }
  };

  // ---- Scene references (wired by the scene builder).
  Ref<LogicManager> logicManager;
  Ref<GameCameraAndLightsManager> gameCameraAndLightsManager;
  Ref<GameStageManager> gameStageManager;
  int reviveMaxTime = 5;

  Ref<CanvasGroup> bonusGamePanel, winLeaguePanel, winLeagueRoundPanel, winLeagueStagePanel,
      winLeagueGiftPanel, winLeagueModelPanel, winLeagueBonusPanel, winLeagueBonusAnimatedPanel,
      winSurvivalPanel, winBonusPanel, winTutorialPanel, loseLastRoundPanel, losePrematurePanel,
      coinsPanel;
  Ref<Text> coinsText;
  Ref<CanvasGroup> inGameStarsPanel;
  Ref<Text> inGameStarsText;
  Ref<CanvasGroup> postGameStarsPanel;
  Ref<Text> postGameStarsText;

  Ref<CanvasGroup> losePrematureButtonsCanvasGroup, losePrematureSkipRoundButton;
  Ref<Text> loseLastRoundStatisticsText;
  Ref<CanvasGroup> loseLastRoundSkipRoundButton;
  Ref<Text> loseLastRoundRoundText, loseLastRoundStageText, loseLastRoundCoinsText,
      winStageStatisticsText;
  Ref<Slider> reviveCountdownSlider;

  Ref<CanvasGroup> leagueProgressPanel, leagueProgressHorizontalPanel;
  Ref<Text> stageText, roundText;
  Ref<CanvasGroup> inGameCompetitorsCountPanel;
  Ref<Text> inGameCompetitorsCountText;
  Ref<Slider> inGameCompetitorsSlider;
  Ref<Text> announcementText;
  Ref<Text> wonTrophyText;
  Ref<Image> fullTrophyImage;

  Ref<CanvasGroup> leagueCompetitorsContinueButtonCanvasGroup;
  Ref<Button> leagueCompetitorsContinueButton;
  Ref<Text> leagueCompetitorsRoundText, leagueCompetitorsCountText, leagueCompetitorsCoinsText;
  Ref<CanvasGroup> leagueCompetitorsTimerMultiplierPanel;
  Ref<Text> leagueCompetitorsTimerMultiplierText;

  Ref<GameObject> modelRevealParticle;
  Ref<CanvasGroup> modelFirstPanelCanvasGroup, modelSecondPanelCanvasGroup;
  Ref<Slider> modelProgressSlider;
  Ref<Text> modelProgressText;
  Ref<CanvasGroup> modelButtonsCanvasGroup, modelCollectButtonCanvasGroup;
  Ref<Button> modelSkipButton;
  Ref<Text> modelSkipButtonText;
  Ref<Button> modelNextButton;
  Ref<CanvasGroup> modelProgressPanel;

  Ref<CanvasGroup> bonusSkipButtonCanvasGroup, bonusAnimatedSkipButtonCanvasGroup,
      bonusStartButtonRVPanelCanvasGroup, bonusAnimatedStartButtonCanvasGroup,
      bonusAnimatedFreeStartButtonCanvasGroup;
  Ref<Text> earnedCoinsText, earnedDoubleCoinsText;
  Ref<RectTransform> modelDoubleCoinImage, modelSkipDoubleCoinImage, survivalDoubleCoinImage,
      survivalSkipDoubleCoinImage, bonusSkipDoubleCoinImage;
  Ref<CanvasGroup> survivalButtonsCanvasGroup;
  Ref<Image> survivalRewardImage;
  Ref<Text> survivalEarnedCoinsText, survivalEarnedDoubleCoinsText;

  Ref<RVButton> spinAgainGiftRVButton, reviveLevelRVButton, openBonusLevelRVButton,
      openBonusAnimatedLevelRVButton, unlockNewCharacterRVButton, doubleMoneyFinishSurvivalRVButton,
      doubleMoneyFinishStageRVButton, useClueRVButton, removeAnswerRVButton, moreTimeRVButton,
      prematureLoseSkipRoundButton, revivableLoseSkipRoundButton;
  Ref<Button> modelDoubleCoinsButton, modelSkipDoubleCoinsButton, survivalDoubleCoinsButton,
      survivalSkipDoubleCoinsButton, bonusSkipDoubleCoinsButton, giftOpenButton;

  // The theme-pictures announcements of the league-finished and tutorial win panels; each is a
  // component implementing ThemePicturesDisplay (none when the menu module is not built in).
  Ref<Component> leagueThemesImages, tutorialThemesImages;

  // Remote flags, copied at creation.
  bool isBonusAnimatedScreen = false;
  bool isSpecialReveal = false;
  bool isSidesReveal = false;

  // Sibling components, found at creation.
  Ref<GameUIAnimations> uiAnimations;
  Ref<WorldToScreenCoinsCreator> coinCreator;
  Ref<GameUIProgressbar> uiProgressbar;
  Ref<RouletteManager> rouletteManager;
  Ref<BonusModeUI> bonusModeUI;
  // The player-name panel (added to this object by the builder).
  Ref<NewInGameName> newInGameName;
  // The card teaching the right answer after each round (added by the builder).
  Ref<LearnCard> learnCard;

  // The bonus panels (bonusModeUI) exist in the bonus scene only; they declare their own.
  QR_SCENE_REFERENCES(logicManager, gameCameraAndLightsManager, gameStageManager, bonusGamePanel,
                      winLeaguePanel, winLeagueRoundPanel, winLeagueStagePanel, winLeagueGiftPanel,
                      winLeagueModelPanel, winLeagueBonusPanel, winSurvivalPanel, winBonusPanel,
                      winTutorialPanel, loseLastRoundPanel, losePrematurePanel, coinsPanel,
                      coinsText, inGameStarsPanel, leagueProgressPanel, reviveCountdownSlider,
                      spinAgainGiftRVButton, reviveLevelRVButton, openBonusLevelRVButton,
                      unlockNewCharacterRVButton, doubleMoneyFinishSurvivalRVButton,
                      doubleMoneyFinishStageRVButton, useClueRVButton, removeAnswerRVButton,
                      moreTimeRVButton, prematureLoseSkipRoundButton, revivableLoseSkipRoundButton,
                      leagueThemesImages, tutorialThemesImages, uiAnimations, coinCreator,
                      uiProgressbar, rouletteManager, newInGameName, learnCard)

  // ---- State.
  Enums::ModesTypes currentModeType = Enums::ModesTypes::LeaguesMode;
  SequenceHandle winLeagueRoundPanelHandle;
  SequenceHandle loseLastRoundHandle;
  // Theme pictures of the league, shown on the league-finished screen.
  std::vector<std::shared_ptr<Texture>> unlockedThemesSprites;
  int currentStartedStage = 0;
  int currentStartedMaxStage = 0;
  bool isGiftTurn = true;
  bool isClueAvailable = false;
  bool isRemoveAnswerAvailable = false;
  bool isMoreTimeAvailable = false;
  AnalyticsParameters additionalEventParam;
  // Bonus mode: rounds answered right so far.
  int bonusStarsAmount = 0;

  // ---- Rules the display applies (pure, for the panels and their tests).
  // " Grand Master" for "GrandMasterLeague": the words before "League", each after a blank.
  [[nodiscard]] static std::string TrophyTextOf(std::string_view leagueMemberName);
  // "st", "nd", "rd" for 1 to 3, "th" for every other place.
  [[nodiscard]] static std::string_view PlaceSuffix(int place);
  // Coin icons of a stream: one per 20 coins begun, at most 10.
  [[nodiscard]] static int CoinIconCount(int coins);
  // `pattern` with "{0}" replaced by the plain decimal `value` ("ROUND {0}").
  [[nodiscard]] static std::string Fill(std::string_view pattern, long long value);
  // The multiplier shown for a question timer state: 3, 2, else 1.
  [[nodiscard]] static int TimerMultiplierOf(int timerStateIndex);

  // ---- Lifecycle.
  void Awake() override;
  // The set-up of the mode (nothing without the content catalogue).
  void Start() override;

  // ---- Counters and texts.
  void ShowIsWaitingForPlayersAnnouncement(bool isVisible);
  void UpdateUpperPanelCoinsText(int coins);
  void UpdateInGameStarsText(int stars);
  void UpdatePostGameStarsText(int stars);
  void UpdateCoinsText(int coins);
  void UpdateLeagueLevelText(int roundID);
  void UpdateSurvivalLevelText();
  void SetWinPanelSequenceByCurrentStageCompleted();
  void ActivateRoundAnimations(int round, int maxRound);
  void StartCompetitorsUpperPanelCount(Enums::ModesTypes modeType);
  void UpdateCompetitorsPanelInformation(int round);
  void TryShowCompetitorsContinueButton();
  void UpdateBonusModeStarsAmount(const std::vector<bool>& roundsCompleted);
  // The gift wheel's picture of gift `index`, and the wheel's opening of a gift.
  void UpdateUIGiftRewardByListIndex(int index);
  void GiftOpenning(int giftIndex);
  // The wheel's own flag: true until its first spin has paid out (true without a wheel).
  [[nodiscard]] bool IsFirstGiftSpin() const;

  // ---- Panels.
  void SetCanvasGroupVisible(Enums::PanelTypes panelType);
  static void SetCanvasGroupVisibility(CanvasGroup* cg, bool isVisible);
  void ShowCanvasGroupFromButton(CanvasGroup* cg);
  void HideCanvasGroupFromButton(CanvasGroup* cg);
  // Starts the fade-out of a panel.
  void FadeOut(const Ref<CanvasGroup>& cg);
  [[nodiscard]] Sequence CanvasGroupVisibleWithDelay(Ref<CanvasGroup> cg,
                                                     Enums::PanelTypes panelType, float delay);
  [[nodiscard]] Sequence CanvasGroupHiddenLerp(Ref<CanvasGroup> cg);
  [[nodiscard]] Sequence GameCameraTransition(Enums::GameCameraPositionTypes cameraPosType,
                                              bool withLerp);

  // ---- Power-up offers (shown by the controller when the choice opens).
  void ShowPowerUpOffers(bool isClue, bool isRemoveAnswer, bool isMoreTime);
  void HidePowerUpOffers();
  void OnClueButton();
  void OnRemoveAnswerButton();
  void OnMoreTimeButton();

  // ---- End of round and of stage.
  [[nodiscard]] Sequence RoundChangeSequence(int currentRound, int maxRound);
  [[nodiscard]] Sequence TutorialRoundChangeSequence(int currentRound, int maxRound);
  [[nodiscard]] Sequence LoseCanvasVisibilityDelay();
  void UpdateWinGameStatistics();
  [[nodiscard]] Sequence WinLeagueRoundPanelSequence(bool withPanelVisible);
  void FromLeagueCompetitorPanelByContinue();
  void FromBonusPanelByContinue();
  [[nodiscard]] Sequence WinLeagueStagePanelSequence();
  void OnLeagueTrophyNextButton();
  void ToWinLeagueModelPanel();
  [[nodiscard]] Sequence WinLeagueModelPanelSequence();
  void OnLeagueDoubleCoinsRewardBySkip();
  [[nodiscard]] Sequence CoinButtonsDelayWithConsequence(Enums::CoinButtonType buttonType);
  [[nodiscard]] Sequence ToWinLeagueModelRewardPanelSequence();
  void FromModelByModelIsNull();
  void FromModelByLoseIt();
  void FromModelToMainMenuBySkip();
  void OnLeagueModelNextStage();
  void OnNextStageButtonToScenesManager();
  void OnLeagueBonusSkipButton();
  void OnLeagueBonusNextStage();
  void OnSurvivalDoubleCoinsRewardBySkip();
  void OnSurvivalSkipButton();
  void SetBonusModeEndPanelByStarsAmount(int stars);
  [[nodiscard]] Sequence WinBonusPanelSequence();
  void OnBonusDoubleCoinsRewardBySkip();
  [[nodiscard]] Sequence WinTutorialPanelSequence();
  [[nodiscard]] Sequence LoseDummySequence();
  [[nodiscard]] Sequence LoseLastRoundCoinsCount();
  [[nodiscard]] Sequence LoseLastRoundPanelSequence();
  [[nodiscard]] Sequence LosePrematurePanelSequence();
  void OnLoseLastRoundSkipButton();
  void OnLosePrematureSkipButton();
  void OnRestartButton();
  void BackToDefaultGameFromLosePanel();
  void OnMainMenuButtonToScenesManager();
  // The round-won panel's name button: opens the player-name panel.
  void OnChangeNameButton();
  void OnRestartSceneToSceneManager();

  // ---- Rewarded-video offers.
  void OnLeagueDoubleCoinsReward();
  void OnSurvivalDoubleCoinsReward();
  void FromModelByCollect();
  void OnBonusSceneToSceneManager();
  void OnReviveButton();
  void OnLoseLastRoundSkipRoundButton();
  void OnLosePrematureSkipRoundButton();

  // ---- Flying currency and counting counters.
  void FlyingCoinsAnimationCombinedWithCoinsTextUpdate(
      Enums::CurrencyFlyingAnimationType animationType,
      Enums::CurrencyPreAnimationType preAnimationType, const FlightOrigin& origin,
      int currentCoinsOwned, int rewardedCoins, int maxCoinsOwned);
  void FlyingStarsAnimationCombinedWithStarsTextUpdate(
      Enums::CurrencyFlyingAnimationType animationType,
      Enums::CurrencyPreAnimationType preAnimationType, const FlightOrigin& origin,
      int currentStarsOwned, int rewardedStars, int maxStarsOwned);
  [[nodiscard]] Sequence CreateFlyingCurrencyToSlotSequence(
      Enums::CurrencyTypes currencyType, Enums::CurrencyPreAnimationType preAnimationType,
      Enums::CurrencyFlyingAnimationType animationType, FlightOrigin origin, int currency);
  [[nodiscard]] Sequence UpdateUpperCurrencyTextWithLerp(Enums::CurrencyTypes currencyType,
                                                         int oldAmount, int newAmount);

 private:
  // The controller's state and rules as the panels need them.
  [[nodiscard]] int CurrentRoundID() const;
  [[nodiscard]] int RoundsAmount() const;
  [[nodiscard]] int CoinPool() const;
  [[nodiscard]] bool GetIsLastRoundInStageWon() const;
  [[nodiscard]] bool GetIsLastRoundInStage() const;
  [[nodiscard]] bool GetCanRevive() const;
  [[nodiscard]] int GetCurrentGiftIndex() const;
  // The coins the finished bonus level pays.
  [[nodiscard]] int BonusCoinsAmount() const;
  // The controller's second chances and power-ups.
  [[nodiscard]] bool ControllerSetModelRewardAtEndOfLeague();
  void ControllerOnRevive();
  void ControllerOnSkipRound();
  void ControllerOnPowerUp(Enums::RVButtonsTypes offer);
  void ControllerContinueToNextRound(float delayBeforeGameCanStart);

  void PlayButtonSound();
  void ToMainMenu();
  void MoveCamera(Enums::GameCameraPositionTypes cameraPosType, bool isLerp);
  void PlayerToWinSpot(bool withTurnAround);
  void Impression(const Ref<RVButton>& button);
  void ResetStageCosmetics();
  void StartCoinButtonConsequence(Enums::CoinButtonType buttonType);
  void RevealPanel(const Ref<CanvasGroup>& cg, Enums::PanelTypes panelType, float delay);
  [[nodiscard]] Sequence PanelFollowUp(Enums::PanelTypes panelType);
  [[nodiscard]] Sequence UpperPanelCountLerpSequence(float max);
  [[nodiscard]] Sequence ActivateRoundAnimationsSequence(int round);
  [[nodiscard]] Sequence BonusPanelButtonsDelay();
  void ModelEnding(bool isLoseIt);
  // Puts the lose panels' offers back as before the first loss of the match: revive buttons
  // and both skip-round offers hidden, the premature offer's delay armed again; at once when a
  // panel opens, with the usual fade when play goes on.
  void ResetLoseOffers(bool instantly);
  void ReviveAfterVideo();
  void SkipRoundAfterVideo(const Ref<CanvasGroup>& losePanel);
  void StartReviveCountdown();
  [[nodiscard]] glm::vec2 ScreenPointOf(const Ref<RectTransform>& rect) const;
  void SetText(const Ref<Text>& text, std::string value);
  void SetOpacity(const Ref<CanvasGroup>& cg, float alpha);
  void Show(const Ref<CanvasGroup>& cg, bool isVisible);
  void WriteCompetitorsCounter(int count, float total);
  // The per-mode competitor counts of the catalogue: previously left, currently left, maximum.
  struct CompetitorCounts {
    int previouslyLeft = 0;
    int currentLeft = 0;
    int max = 1;
  };
  [[nodiscard]] static CompetitorCounts CountsOf(Enums::ModesTypes modeType);

  bool _isSurvivalPanelOpened = false;
};

}  // namespace qr
