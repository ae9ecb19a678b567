#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneReferences.h"

namespace qr {

class CanvasGroup;
class HudKit;
class Text;
class Transform;

// The card that teaches the round's right answer once it is revealed: its name and a one-line
// fact about it. After a wrong answer it stays until the next question shows; after a right one
// it shows for a moment only. It sits low on the screen, over the answer platforms the crowd has
// left, so the doors opening on the round's outcome (and their ticks and crosses) stay in view;
// it is clear of the question and picture, the answer buttons and the lose panels' buttons, and
// never takes the pointer.
class LearnCard : public Component {
 public:
  static constexpr const char* kWrongTitle = "THE ANSWER WAS";
  static constexpr const char* kRightTitle = "RIGHT! DID YOU KNOW?";
  // Seconds of game time the card stays after a right answer.
  static constexpr float kRightAnswerSeconds = 2.0f;
  // Opacity gained or lost per second.
  static constexpr float kFadePerSecond = 5.0f;
  // The card's lower edge, canvas units above the screen's bottom edge (720 x 1280 reference),
  // and its size there: just above the round bar (whose top is about 265 up), below the doors'
  // feet (about 490 up).
  static constexpr float kBottomOffset = 272.0f;
  static constexpr float kScale = 0.85f;
  // Where it moves while the lose panels show, and its size there: below their cards and
  // buttons, which reach down to about 260 (the revive panel) or 340 (the premature one).
  static constexpr float kBelowPanelsBottomOffset = 24.0f;
  static constexpr float kBelowPanelsScale = 0.85f;

  Ref<CanvasGroup> group;
  Ref<Text> titleText;
  Ref<Text> nameText;
  Ref<Text> factText;
  QR_SCENE_REFERENCES(group, titleText, nameText, factText)

  // The standard card, hidden, under `parent` (the match display's canvas).
  static LearnCard& CreateStandard(HudKit& kit, Transform& parent);

  // Shows `rightAnswer` and its `fact`; after a right answer only for kRightAnswerSeconds.
  void ShowRound(const std::string& rightAnswer, const std::string& fact, bool isPlayerCorrect);
  // Fades the card out (the next question is on screen).
  void Hide();
  // Moves the card below the lose panels, which open over the middle of the screen; the next
  // ShowRound brings it back over the doors.
  void MoveBelowPanels();
  // The card is shown or fading in.
  [[nodiscard]] bool IsShown() const { return _isShown; }

  void Update() override;

 private:
  // Puts the card's lower edge `bottomOffset` above the screen's bottom, at `scale`.
  void Place(float bottomOffset, float scale);

  bool _isShown = false;
  float _secondsLeft = -1.0f;  // below 0: stays until hidden
};

}  // namespace qr
