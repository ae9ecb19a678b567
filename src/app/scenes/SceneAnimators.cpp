/*
 * Builds the state machines for the doors, the hazards and the question area. Each one is created
 * on the first call by a function-local static and then shared as a const object, so animators can
 * share the graph. The state and parameter names are a contract with the stage templates, which
 * attach tweens to the same state names.
 */
#include "app/scenes/SceneAnimators.h"

#include "engine/anim/AnimatorController.h"
#include "match/AnswerDoorAnimations.h"
#include "match/GameAnimations.h"
#include "match/SurpriseDoorObject.h"

namespace qr {

namespace {

using Condition = AnimatorCondition;

}  // namespace

std::shared_ptr<const AnimatorController> SceneAnimators::Door() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto door = std::make_shared<AnimatorController>("AnswerDoor");
    door->AddBool(AnswerDoorAnimations::kIsOpen)
        .AddBool(AnswerDoorAnimations::kIsLift)
        .AddBool(AnswerDoorAnimations::kIsAnswerChosen)
        .AddState({"Closed", 1.0f, 1.0f, true})
        .AddState({"Open", 1.0f, 1.0f, true})
        .AddState({"Lifted", 1.0f, 1.0f, true});
    // Lifting can start from a closed or an open door, so it is not tied to one source state.
    door->AddAnyStateTransition("Lifted", {Condition::If(AnswerDoorAnimations::kIsLift)});
    // The way down leads to Closed because the door template lowers the platform in that state;
    // Open moves only the hinge. A door whose open flag still holds then goes on from Closed to
    // Open.
    door->AddTransition("Lifted", "Closed", {Condition::IfNot(AnswerDoorAnimations::kIsLift)});
    door->AddTransition("Closed", "Open", {Condition::If(AnswerDoorAnimations::kIsOpen)});
    door->AddTransition("Open", "Closed", {Condition::IfNot(AnswerDoorAnimations::kIsOpen)});
    return door;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> SceneAnimators::Hazard() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto hazard = std::make_shared<AnimatorController>("SurpriseDoorObject");
    hazard->AddInteger(SurpriseDoorObject::kObjectIndex)
        .AddTrigger(SurpriseDoorObject::kIsSharkActivated)
        .AddTrigger(SurpriseDoorObject::kIsSharkBite)
        .AddTrigger(SurpriseDoorObject::kIsCrocodileActivated)
        .AddTrigger(SurpriseDoorObject::kIsHippopotamusActivated)
        .AddState({"Hidden", 1.0f, 1.0f, true})
        .AddState({"SharkRise", 0.4f, 1.0f, false})
        .AddState({"SharkBite", 0.6f, 1.0f, false})
        .AddState({"CrocodileSnap", 0.8f, 1.0f, false})
        .AddState({"HippopotamusRise", 0.8f, 1.0f, false})
        .AddState({"AsteroidDrift", 4.0f, 1.0f, true})
        .AddState({"TumbleweedRoll", 2.0f, 1.0f, true});
    hazard->AddTransition("Hidden", "SharkRise",
                          {Condition::If(SurpriseDoorObject::kIsSharkActivated)});
    // The bite trigger is the only way out of SharkRise, so a shark that has risen stays up until
    // it bites.
    hazard->AddTransition("SharkRise", "SharkBite",
                          {Condition::If(SurpriseDoorObject::kIsSharkBite)});
    hazard->AddTransition("Hidden", "CrocodileSnap",
                          {Condition::If(SurpriseDoorObject::kIsCrocodileActivated)});
    hazard->AddTransition("Hidden", "HippopotamusRise",
                          {Condition::If(SurpriseDoorObject::kIsHippopotamusActivated)});
    // These two are picked by number instead of by a trigger, and no transition leads back from
    // them to Hidden, so they keep looping.
    hazard->AddTransition("Hidden", "AsteroidDrift",
                          {Condition::Equals(SurpriseDoorObject::kObjectIndex, 4)});
    hazard->AddTransition("Hidden", "TumbleweedRoll",
                          {Condition::Equals(SurpriseDoorObject::kObjectIndex, 5)});
    // Back under water for the next round.
    for (const char* state : {"SharkBite", "CrocodileSnap", "HippopotamusRise"}) {
      TransitionOptions afterPlay;
      afterPlay.hasExitTime = true;
      afterPlay.exitTime = 3.0f;
      // The condition list is empty, so the exit time alone sends the creature back and no caller
      // has to reset it.
      hazard->AddTransition(state, "Hidden", {}, afterPlay);
    }
    return hazard;
  }();
  return controller;
}

std::shared_ptr<const AnimatorController> SceneAnimators::QuestionArea() {
  static const std::shared_ptr<const AnimatorController> controller = [] {
    auto area = std::make_shared<AnimatorController>("QuestionArea");
    area->AddTrigger(GameAnimations::kIsAnswerRevealed)
        .AddBool(GameAnimations::kIsTimerAppears)
        .AddTrigger(GameAnimations::kIsTimerCoinsBagExpendText)
        .AddBool(GameAnimations::kIsTriviaHint)
        .AddState({"Question", 1.0f, 1.0f, true})
        .AddState({"TriviaHint", 1.0f, 1.0f, true});
    // The flag drives both directions, so clearing it is enough to bring the question back.
    area->AddTransition("Question", "TriviaHint", {Condition::If(GameAnimations::kIsTriviaHint)});
    area->AddTransition("TriviaHint", "Question",
                        {Condition::IfNot(GameAnimations::kIsTriviaHint)});
    return area;
  }();
  return controller;
}

}  // namespace qr
