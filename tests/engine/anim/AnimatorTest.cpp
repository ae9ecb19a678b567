/*
 * Drives an Animator through whole engine frames and checks which state it is in, how far that
 * state has played and which parameters are still set. Most tests attach the door controller with
 * Make, set parameters and then call RunFrame, because a parameter takes effect on the state in
 * the next frame and not when it is set. Make also records the name of each state entered, so a
 * test can check the full sequence and not just the final state. At most one transition is taken
 * per frame, and many of the expected values rest on that.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace qr {
namespace {

using C = AnimatorCondition;
// Seconds per frame. The half-second Slam state takes exactly five of them.
constexpr double kFrame = 0.1;

class AnimatorTest : public testing::Test {
 protected:
  // Puts the animator on a new object in the active scene, which owns it; the reference is for use
  // within the test. The recorded names begin with the first transition, as the start state is not
  // among them.
  Animator& Make(std::shared_ptr<const AnimatorController> controller) {
    Animator& animator =
        engine.Scenes().ActiveScene().CreateGameObject("Animated").AddComponent<Animator>();
    animator.SetController(std::move(controller));
    animator.StateChanged().Add(
        [this](const std::string&, const std::string& to) { entered.push_back(to); });
    return animator;
  }

  // A door: opens on the trigger "IsOpen" from Closed, closes again on the bool "IsClosing".
  static std::shared_ptr<const AnimatorController> Door() {
    // Speed above 5 leads to Slam from any state, and Slam returns to Closed by itself once it has
    // played to its end. No transition reads Level; it is there for the parameter test.
    auto c = std::make_shared<AnimatorController>("Door");
    c->AddTrigger("IsOpen")
        .AddBool("IsClosing")
        .AddInteger("Level")
        .AddFloat("Speed")
        .AddState({.name = "Closed"})
        .AddState({.name = "Open"})
        .AddState({.name = "Slam", .length = 0.5f, .loop = false})
        .AddTransition("Closed", "Open", {C::If("IsOpen")})
        .AddTransition("Open", "Closed", {C::If("IsClosing")})
        .AddTransition("Slam", "Closed", {}, {.hasExitTime = true, .exitTime = 1.0f})
        .AddTransition("Closed", "Closed", {})  // neither condition nor exit time: never fires
        .AddAnyStateTransition("Slam", {C::Greater("Speed", 5.0f)});
    return c;
  }

  Engine engine;
  std::vector<std::string> entered;
};

TEST_F(AnimatorTest, ParametersReadBackByKindAndUnknownOrMismatchedOnesAreIgnored) {
  Animator& a = Make(Door());
  a.SetBool("IsClosing", true);
  a.SetInteger("Level", 3);
  a.SetFloat("Speed", 1.5f);
  EXPECT_TRUE(a.GetBool("IsClosing"));
  EXPECT_EQ(a.GetInteger("Level"), 3);
  EXPECT_FLOAT_EQ(a.GetFloat("Speed"), 1.5f);

  // Setting an unknown name must not declare it, and reading it gives false instead of failing.
  a.SetBool("NoSuchParameter", true);
  // A call of the wrong kind leaves the stored value alone: IsClosing stays true and Level stays
  // 3.
  a.SetInteger("IsClosing", 7);  // wrong kind
  a.SetTrigger("Level");         // wrong kind
  EXPECT_FALSE(a.HasParameter("NoSuchParameter"));
  EXPECT_FALSE(a.GetBool("NoSuchParameter"));
  EXPECT_TRUE(a.GetBool("IsClosing"));
  EXPECT_EQ(a.GetInteger("Level"), 3);
  EXPECT_FALSE(a.GetTrigger("Level"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutControllerHoldsParametersDeclaredOnIt) {
  // Made without the helper, since that would give it a controller.
  Animator& a = engine.Scenes().ActiveScene().CreateGameObject("Ball").AddComponent<Animator>();
  a.AddTrigger("IsSelected");
  a.SetTrigger("IsSelected");
  engine.RunFrame(kFrame);
  EXPECT_TRUE(a.GetTrigger("IsSelected")) << "no state consumes it";
  EXPECT_EQ(a.CurrentStateName(), "");
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatTakesIt) {
  Animator& a = Make(Door());
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  a.SetTrigger("IsOpen");
  // Setting the trigger does not move the state; the frame below does.
  EXPECT_TRUE(a.GetTrigger("IsOpen"));
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Open");
  EXPECT_FALSE(a.GetTrigger("IsOpen"));
}

TEST_F(AnimatorTest, ATriggerNoTransitionTakesStaysSetUntilAStateTakesItOrItIsReset) {
  Animator& a = Make(Door());
  a.SetTrigger("IsOpen");
  engine.RunFrame(kFrame);  // Closed -> Open, consumed
  a.SetTrigger("IsOpen");   // Open has no transition on it
  for (int i = 0; i < 5; ++i)
    engine.RunFrame(kFrame);
  EXPECT_TRUE(a.GetTrigger("IsOpen"));
  EXPECT_EQ(a.CurrentStateName(), "Open");

  a.SetBool("IsClosing", true);
  engine.RunFrame(kFrame);  // Open -> Closed
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  // A bool is not consumed like a trigger. Left true, it would close the door again in the frame
  // after it opens.
  a.SetBool("IsClosing", false);
  engine.RunFrame(kFrame);  // the waiting trigger fires at once in Closed
  EXPECT_EQ(a.CurrentStateName(), "Open");
  EXPECT_FALSE(a.GetTrigger("IsOpen"));

  a.SetBool("IsClosing", true);
  engine.RunFrame(kFrame);
  a.SetBool("IsClosing", false);
  a.SetTrigger("IsOpen");
  // Reset before a frame has run, so the Closed state finds nothing to take.
  a.ResetTrigger("IsOpen");
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  // The full history rules out a short extra visit to a state between the checks above.
  EXPECT_EQ(entered, (std::vector<std::string>{"Open", "Closed", "Open", "Closed"}));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndExitTimeWaitsForTheEndOfTheState) {
  Animator& a = Make(Door());
  a.SetTrigger("IsOpen");
  // Both ways out of Closed are now possible in the same frame, which is what puts their order to
  // the test.
  a.SetFloat("Speed", 9.0f);
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Slam");
  EXPECT_TRUE(a.GetTrigger("IsOpen")) << "the any-state transition does not test it";
  // Lowered again, or the any-state transition would send the animator back to Slam right after it
  // reaches Closed.
  a.SetFloat("Speed", 0.0f);

  // Slam lasts 0.5 s: normalized time 0.2 a frame, exit at 1.
  for (int frame = 1; frame <= 4; ++frame) {
    // The entering frame left the time at 0, so these four frames reach 0.2, 0.4, 0.6 and 0.8, and
    // the fifth reaches the exit time of 1.
    engine.RunFrame(kFrame);
    EXPECT_EQ(a.CurrentStateName(), "Slam") << "frame " << frame;
    EXPECT_NEAR(a.NormalizedTime(), 0.2f * static_cast<float>(frame), 1e-4f);
  }
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  EXPECT_FLOAT_EQ(a.NormalizedTime(), 0.0f);
  // IsOpen has been waiting since before Slam and is taken one frame after Closed is entered.
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Open") << "one transition a frame";
}

TEST_F(AnimatorTest, AnAnyStateTransitionDoesNotRestartItsOwnState) {
  Animator& a = Make(Door());
  a.SetFloat("Speed", 9.0f);
  // Speed stays at 9 throughout, so the condition holds in each frame. The first enters Slam and
  // the other two add 0.2 each; a restart would bring the time back to 0.
  for (int i = 0; i < 3; ++i)
    engine.RunFrame(kFrame);
  EXPECT_EQ(entered, (std::vector<std::string>{"Slam"}));
  EXPECT_NEAR(a.NormalizedTime(), 0.4f, 1e-4f) << "entered in the first frame, 0.2 s ago";
}

TEST_F(AnimatorTest, ADisabledAnimatorKeepsItsStateAndTriggers) {
  Animator& a = Make(Door());
  a.SetEnabled(false);
  // Parameters can be set while the animator is disabled; the trigger waits until frames count
  // again.
  a.SetTrigger("IsOpen");
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Closed");
  a.SetEnabled(true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Open");
}

// Transitions read the parameters as declared now: one the controller lacks is missing (its
// transition never fires) until the animator declares it, even after the animator ran.
TEST_F(AnimatorTest, AParameterDeclaredAfterTheAnimatorRanIsSeenByItsTransitions) {
  auto c = std::make_shared<AnimatorController>("Lamp");
  c->AddState({.name = "Off"})
      .AddState({.name = "On"})
      .AddTransition("Off", "On", {C::If("Lit")})
      .AddTransition("On", "Off", {C::Equals("Level", 0)});
  Animator& a = Make(c);
  // Ignored because Lit is not declared, so the value is not kept for later either; the
  // declaration below brings its own.
  a.SetBool("Lit", true);
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Off") << "no such parameter yet";
  a.AddBool("Lit", true);
  // Any value but 0 serves here, since On is left as soon as Level equals 0.
  a.AddInteger("Level", 2);
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "On");
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "On") << "Level is 2";
  a.SetInteger("Level", 0);
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Off");

  // Replaces the controller of an animator that has already run; the lamp's transitions must not
  // be used any more.
  a.SetController(Door());
  a.SetTrigger("IsOpen");
  engine.RunFrame(kFrame);
  EXPECT_EQ(a.CurrentStateName(), "Open") << "the new controller's transitions";
}

}  // namespace
}  // namespace qr
