/*
 * Checks tweens at three levels: a tween awaited inside a component's sequence, the easing curves
 * alone, and tweens started by animator states. Frames of a fixed 0.1 s make the progress after
 * each frame computable by hand, so the tests compare exact fractions of the tween's duration. The
 * state test also covers what happens to a running tween when the animator moves on.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/anim/StateTweenController.h"
#include "engine/anim/Tween.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace qr {
namespace {

constexpr double kTweenFrame = 0.1;

// Keeps each factor the tween reports. Its sequence is suspended at co_await until the tween has
// finished, so done turns true only after the last value.
class Recorder : public Component {
 public:
  std::vector<float> values;
  bool done = false;
  Sequence Run(float seconds) {
    Sequence tween = TweenValue(GetEngine().GetTime(), seconds, Ease::Linear,
                                [this](float k) { values.push_back(k); });
    co_await tween;
    done = true;
  }
};

TEST(Tween, ATweenInASequenceRunsOnGameTimeAndEndsExactlyAtOne) {
  Engine engine;
  auto& recorder = engine.Scenes().ActiveScene().CreateGameObject("R").AddComponent<Recorder>();
  engine.RunFrame(kTweenFrame);
  (void)recorder.StartSequence(recorder.Run(0.35f));
  for (int i = 0; i < 5; ++i)
    engine.RunFrame(kTweenFrame);
  // Elapsed time goes 0, 0.1, 0.2, 0.3, 0.4 s. The last is past 0.35 s, so the factor is held at 1
  // instead of 0.4 / 0.35 = 1.14, and nothing is reported after that.
  ASSERT_EQ(recorder.values.size(), 5u);
  EXPECT_FLOAT_EQ(recorder.values[0], 0.0f);
  EXPECT_NEAR(recorder.values[1], 0.1f / 0.35f, 1e-4f);
  EXPECT_FLOAT_EQ(recorder.values[4], 1.0f);
  EXPECT_TRUE(recorder.done);
}

TEST(Tween, EasingCurvesStartAtZeroAndEndAtOne) {
  for (const Ease ease :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
        Ease::InOutCubic, Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::OutBounce}) {
    EXPECT_NEAR(Evaluate(ease, 0.0f), 0.0f, 1e-5f) << static_cast<int>(ease);
    EXPECT_NEAR(Evaluate(ease, 1.0f), 1.0f, 1e-5f) << static_cast<int>(ease);
    EXPECT_NEAR(Evaluate(ease, 2.0f), 1.0f, 1e-5f) << "clamped";
  }
  // The factor may pass 1 on the way, so code that uses this curve must accept values beyond the
  // target.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "overshoots";
}

TEST(StateTweenController, StatesTweenChildrenAndChannelsAndANewStateTakesOver) {
  Engine engine;
  Scene& scene = engine.Scenes().ActiveScene();
  GameObject& panel = scene.CreateGameObject("CluePanel");
  GameObject& icon = scene.CreateGameObject("Icon", &panel.transform());
  icon.transform().SetLocalScale(glm::vec3(0.0f));
  float opacity = 0.0f;

  auto controller = std::make_shared<AnimatorController>("Panel");
  controller->AddBool("IsClueRevealed")
      .AddState({.name = "Hidden"})
      .AddState({.name = "Shown"})
      .AddTransition("Hidden", "Shown", {AnimatorCondition::If("IsClueRevealed")})
      .AddTransition("Shown", "Hidden", {AnimatorCondition::IfNot("IsClueRevealed")});
  Animator& animator = panel.AddComponent<Animator>();
  animator.SetController(controller);
  auto& tweens = panel.AddComponent<StateTweenController>();
  // A channel lets a state tween a value that is no transform property: it is read through the
  // first function and written through the second.
  tweens.AddFloatChannel(
      "Opacity", [&] { return opacity; }, [&](float value) { opacity = value; });
  tweens.OnState("Shown", {{.target = "Icon",
                            .property = TweenProperty::LocalScale,
                            .to = glm::vec4(1.0f),
                            .seconds = 0.4f,
                            .ease = Ease::Linear},
                           {.property = TweenProperty::Channel,
                            .channel = "Opacity",
                            .to = glm::vec4(1.0f),
                            .seconds = 0.2f}});
  tweens.OnState("Hidden", {{.property = TweenProperty::Channel,
                             .channel = "Opacity",
                             .to = glm::vec4(0.0f),
                             .seconds = 0.2f}});
  engine.RunFrame(kTweenFrame);

  animator.SetBool("IsClueRevealed", true);
  engine.RunFrame(kTweenFrame);  // enters Shown in LateUpdate: both tweens start at 0
  engine.RunFrame(kTweenFrame);
  // One frame after the start, 0.1 s of 0.4 s has passed, and the linear curve from 0 to 1 stands
  // at 0.25.
  EXPECT_NEAR(icon.transform().LocalScale().x, 0.25f, 1e-4f);
  engine.RunFrame(kTweenFrame);
  EXPECT_FLOAT_EQ(opacity, 1.0f);

  animator.SetBool("IsClueRevealed", false);
  engine.RunFrame(kTweenFrame);
  // Hidden has no step for Icon, and the 0.4 s scale tween of Shown is still unfinished here. Five
  // more frames would carry it to 1 if the state change did not end it.
  const float scaleWhenHidden = icon.transform().LocalScale().x;
  for (int i = 0; i < 5; ++i)
    engine.RunFrame(kTweenFrame);
  EXPECT_FLOAT_EQ(opacity, 0.0f);
  EXPECT_FLOAT_EQ(icon.transform().LocalScale().x, scaleWhenHidden) << "stopped where it stood";
}

}  // namespace
}  // namespace qr
