#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace qr {

class AnswerDoorAnimations;
class Animator;
class LogicManager;

// The stage animation controller of the game scene: the doors (open, chosen, lifted) and the
// question-area animations (answer revealed, timer, coin-bag text, trivia hint). It only
// executes what the match controller decides.
class GameAnimations : public Component {
 public:
  static constexpr const char* kIsAnswerRevealed = "IsAnswerRevealed";
  static constexpr const char* kIsTimerAppears = "IsTimerAppears";
  static constexpr const char* kIsTimerCoinsBagExpendText = "IsTimerCoinsBagExpendText";
  static constexpr const char* kIsTriviaHint = "IsTriviaHint";

  Ref<LogicManager> logicManager;
  // The stage's doors from left to right, set at assembly.
  std::vector<Ref<AnswerDoorAnimations>> answerDoorsFromLeftToRight;
  // Found on the same object at creation.
  Ref<Animator> anim;

  QR_SCENE_REFERENCES(logicManager, answerDoorsFromLeftToRight, anim)

  void Awake() override;

  // Every door but `uneffectedDoorIndex` (-1: every door); on the Lava theme each one also
  // sounds.
  void SetIsDoorsAreOpen(int uneffectedDoorIndex, bool isTrue);
  void SetIsLift(int doorIndex, bool isTrue);
  void SetIsAnswerChosen(int doorIndex, bool isTrue);
  void SetAnswerRevealedTrigger();
  void SetIsTimerAppears(bool isTrue);
  void SetIsTimerCoinsBagExpendTextTrigger();
  void SetIsTriviaHint(bool isTrue);

 private:
  [[nodiscard]] AnswerDoorAnimations* Door(int doorIndex) const;
};

}  // namespace qr
