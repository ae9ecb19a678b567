#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "data/Enums.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/sequence/Sequence.h"
#include "engine/sequence/SequenceHandle.h"
#include "engine/ui/Sprite.h"

namespace qr {

class BonusProgressSlot;
class BonusStar;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class PictureLibrary;
class RectTransform;
class Slider;
class Text;
struct Levels;

// The bonus mode's on-screen rounds: a question with one picture (Normal) or a picture with two
// alternatives and a two-part explanation (FindTheDifference), the answer buttons, a short timer
// bar, the turn to the answer with "Correct!" or "Incorrect :(", a progress slot per round, the
// in-play stars ("Special Reward" at three, "Genius Prize" at four) and the three end panels.
// The round cycle is the match controller's; it calls the operations below through the match
// display.
class BonusModeUI : public Component {
 public:
  // Result texts and their colours (8-bit RGBA as straight 0..1).
  static constexpr const char* kCorrectText = "Correct!";
  static constexpr const char* kIncorrectText = "Incorrect :(";
  static constexpr glm::vec4 kCorrectColor{89.0f / 255.0f, 195.0f / 255.0f, 151.0f / 255.0f, 1.0f};
  static constexpr glm::vec4 kIncorrectColor{243.0f / 255.0f, 115.0f / 255.0f, 122.0f / 255.0f,
                                             1.0f};
  // Seconds before the special star looks, and between the end panel's stars.
  static constexpr float kSpecialStarsDelay = 1.0f;
  static constexpr float kEndStarsDelay = 1.0f;
  static constexpr float kEndStarStep = 0.5f;

  // ---- Editor fields.
  Ref<Text> bonusEarnedCoinsText;
  Ref<CanvasGroup> partlyStarsPanel;
  Ref<CanvasGroup> completedStarsPanel;
  Ref<CanvasGroup> failedStarsPanel;
  Ref<CanvasGroup> onePicturePanel;
  Ref<CanvasGroup> twoPicturesPanel;
  Ref<CanvasGroup> answersButtonsPanel;
  std::vector<Ref<BonusStar>> inGameStarsImages;
  std::vector<Ref<BonusStar>> starsImages;
  Ref<Text> questionRoundText;
  std::vector<Ref<Button>> answerButtons;
  std::vector<Ref<Image>> answerButtonsImages;
  std::vector<Ref<Text>> answerButtonsTexts;
  // Per answer button, what tells it apart beyond its colour: the badge with the slot's letter
  // and shape (shown while the player's answer-markers option is on), and the tick or cross the
  // answer turns up (always). Any may be absent.
  std::vector<Ref<GameObject>> answerButtonsBadges;
  std::vector<Ref<GameObject>> answerButtonsTicks;
  std::vector<Ref<GameObject>> answerButtonsCrosses;
  Sprite unpressedAnswerButtonSprite;
  Sprite pressedAnswerButtonSprite;
  Sprite correctAnswerButtonSprite;
  Sprite wrongAnswerButtonSprite;
  Ref<CanvasGroup> timerPanel;
  Ref<Slider> timerSlider;
  std::vector<Ref<BonusProgressSlot>> progressSlots;
  glm::vec4 currentRoundColor{1.0f};
  glm::vec4 nextRoundColor{1.0f};
  glm::vec4 completedRoundColor{1.0f};
  glm::vec4 failedRoundColor{1.0f};
  Sprite currentRoundSprite;
  Sprite nextRoundSprite;
  Sprite completedRoundSprite;
  Sprite failedRoundSprite;
  Ref<CanvasGroup> onePictureQuestionPanel;
  Ref<CanvasGroup> onePictureAnswerPanel;
  Ref<Image> onePictureQuestionImage;
  Ref<Text> onePictureQuestionText;
  Ref<Text> onePictureAnswerPlayerResultText;
  Ref<Text> onePictureAnswerText;
  Ref<CanvasGroup> twoPicturesQuestionPanel;
  Ref<CanvasGroup> twoPicturesAnswerPanel;
  Ref<Image> twoPicturesQuestionImage;
  Ref<Text> twoPicturesQuestionText;
  Ref<Text> twoPicturesQuestionOptionsText;
  Ref<Text> twoPicturesAnswerPlayerResultText;
  Ref<Text> twoPicturesAnswerText;
  Ref<Text> twoPicturesUpperAnswerText;
  Ref<Text> twoPicturesLowerAnswerText;
  Ref<Text> noStarsCoinsText;
  Ref<Text> fullStarsText;
  Ref<Text> fullStarsCoinsText;

  QR_SCENE_REFERENCES(partlyStarsPanel, completedStarsPanel, failedStarsPanel, onePicturePanel,
                      twoPicturesPanel, answersButtonsPanel, inGameStarsImages, starsImages,
                      questionRoundText, answerButtons, answerButtonsImages, answerButtonsTexts,
                      timerPanel, timerSlider, progressSlots, onePictureQuestionImage,
                      onePictureQuestionText, twoPicturesQuestionImage, twoPicturesQuestionText,
                      pictures)
  // Reads a question's picture before it is shown (content pictures load lazily). Shared: every
  // copy of the content reaches the same library. Null shows the pictures as they are.
  std::shared_ptr<PictureLibrary> pictures;

  // ---- Hooks the match display sets.
  // GameUI.FlyingCoinsAnimationCombinedWithCoinsTextUpdate(type, pre, from, start, amount, end);
  // `from` is a screen point in pixels (x, y from the top left, z 0).
  std::function<void(Enums::CurrencyFlyingAnimationType, Enums::CurrencyPreAnimationType,
                     const glm::vec3&, int, int, int)>
      flyingCoins;
  // The answer buttons' target; unset: the match controller's
  // CheckStartOfPhaseFromPlayerByButton.
  std::function<void(int answerIndex)> answerSelected;

  // Coins flown so far in this stage.
  int currentlyRewardedCoins = 0;

  // The standard panels: the question areas, answer buttons, timer, progress row and in-play
  // stars under `playArea` (the match display's bonus game panel), and the three end panels
  // with their stars under `endArea` (its bonus-won panel). `rounds` progress slots; the first
  // shows Current. Returns the component, added to `playArea`'s object.
  static BonusModeUI& CreateStandardPanels(RectTransform& playArea, RectTransform& endArea,
                                           int rounds);
  // The end state of a stage with `correctRounds` right answers: 0 NoStars, 1 or 2 SomeStars,
  // 3 or more FullStars.
  [[nodiscard]] static Enums::BonusStarsStateType GetBonusStarsStateByCount(int correctRounds);
  // Where a Levels record's explanation splits into the two lines of a FindTheDifference
  // question; one part for a Normal question.
  [[nodiscard]] static std::vector<std::string> SplitResult(const std::string& result);

  // Binds the answer buttons' clicks to OnBonusAnswerButton, and follows the player's access
  // settings when the engine has them.
  void Start() override;
  void OnDestroy() override;
  // Shows or hides the letter-and-shape badges of the answer buttons.
  void SetAnswerMarkersVisible(bool isVisible);

  // ---- Operations of the round cycle.
  void SetBonusStage(const Levels& level, int roundID);
  void OnBonusAnswerButton(int answerIndex);
  // Only the question's answers have a button; the others are hidden.
  void ShowAnswerButtons(int count);
  void TrySetButtonAsPressed(int answerIndex);
  void SetBonusRevealTimer(float timer);
  void FromQuestionToAnswerPanel(int currentRoundIndex, int correntAnswerIndex,
                                 bool isPlayerCorrect);
  void SetCorrectBonusButtonIndicators(int correctIndex);
  void UpdateBonusEarnedCoinsText(const std::string& text);

  // ---- Properties.
  [[nodiscard]] Enums::BonusQuestionType CurrentQuestionType() const {
    return _currentQuestionType;
  }
  [[nodiscard]] int CurrentStars() const { return _currentStars; }
  // Lights the in-play star of the new count; three and four set the prize texts, above three
  // every in-play star takes the special look a second later. 0 or less, or the same count,
  // changes nothing.
  void SetCurrentStars(int value);
  [[nodiscard]] Enums::BonusStarsStateType BonusEndType() const { return _bonusEndType; }
  // Hides the play areas, shows the end panel of `value` and lights its stars.
  void SetBonusEndType(Enums::BonusStarsStateType value);

 private:
  [[nodiscard]] Sequence BonusRevealTimer(float timer);
  [[nodiscard]] Sequence InGameSpecialStarsAnimations();
  [[nodiscard]] Sequence EndGameStarsAnimations();
  void SetSlot(int index, Enums::BonusProgressSlotStateType state);

  Enums::BonusQuestionType _currentQuestionType = Enums::BonusQuestionType::Normal;
  Enums::BonusStarsStateType _bonusEndType = Enums::BonusStarsStateType::None;
  int _currentStars = 0;
  SequenceHandle _timerHandle;
  std::vector<int> _buttonListenerTokens;
  int _accessToken = 0;
};

}  // namespace qr
