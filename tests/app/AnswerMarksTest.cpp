// The answer slots read alike on the button, the ball and the door, by letter and shape as well as
// by colour, on the shipped game scenes with the player's access settings installed as the game
// installs them.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameSceneRun.h"
#include "access/AccessSettings.h"
#include "app/scenes/GameScenes.h"
#include "contestants/Ball.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "hud/BonusModeUI.h"
#include "match/AnswerDoorAnimations.h"
#include "match/LogicManager.h"
#include "match/Stage.h"
#include "match/StageAnswerMarks.h"

namespace qr {
namespace {

using test::kFrame;

// A game scene on a profile in the fifth league (four answers a round), with the access settings
// of its data folder.
struct MarkedScene {
  explicit MarkedScene(const std::string& scene)
      : dataDir(test::TempFolder(scene)),
        engine(EngineSettings{.seed = 3, .dataDir = dataDir, .headless = true}) {
    for (const auto& file : std::filesystem::directory_iterator(
             std::filesystem::path(QR_SOURCE_DIR) / "tests/fixtures/saves/bonus-index-29")) {
      std::filesystem::copy_file(file.path(), dataDir / file.path().filename());
    }
    access = &AccessSettings::Install(engine, dataDir);
    engine.AddService(std::make_unique<Screen>(720, 1280));
    EXPECT_TRUE(RegisterGameScenes(engine).Ok());
    EXPECT_TRUE(engine.Scenes().LoadSceneNow(scene));
    logic = LogicManager::Instance();
    EXPECT_NE(logic, nullptr);
    EXPECT_TRUE(RunUntil([this] {
      return logic && logic->isLoadingPlayersFinished && logic->IsPlayerCanChooseState() &&
             !logic->isGameStarted;
    }));
  }
  ~MarkedScene() { std::filesystem::remove_all(dataDir); }

  template <class Done>
  bool RunUntil(Done done, double seconds = 30.0) {
    for (double t = 0.0; t < seconds && !done(); t += kFrame)
      engine.RunFrame(kFrame);
    return done();
  }
  // The player takes a wrong answer; returns it.
  int ChooseWrong() {
    const std::vector<int> wrong = logic->GetWrongAnswersByPhaseIndex(logic->CurrentRoundID() - 1);
    EXPECT_FALSE(wrong.empty());
    const int chosen = wrong.empty() ? 0 : wrong.front();
    logic->CheckStartOfPhaseFromPlayerByButton(chosen);
    return chosen;
  }
  [[nodiscard]] int Correct() const {
    return logic->GetCorrectAnswerByPhaseIndex(logic->CurrentRoundID() - 1);
  }

  std::filesystem::path dataDir;
  Engine engine;
  AccessSettings* access = nullptr;
  LogicManager* logic = nullptr;
};

bool Shown(const Ref<GameObject>& mark) {
  return mark && mark->ActiveInHierarchy();
}

std::string PictureOf(const Ref<GameObject>& mark) {
  if (!mark) return "(none)";
  if (const Image* image = mark->GetComponent<Image>()) {
    return image->GetSprite().texture ? image->GetSprite().texture->Name() : "(empty)";
  }
  if (MeshRenderer* renderer = mark->GetComponent<MeshRenderer>()) {
    const auto texture = renderer->GetMaterial().GetTexture(Material::kMainTexture);
    return texture ? texture->Name() : "(empty)";
  }
  return "(no picture)";
}

bool Overlap(const UiRect& a, const UiRect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST(AnswerMarks, EverySlotReadsAlikeOnButtonBallAndDoorAndTheRevealAddsTickAndCross) {
  MarkedScene run("GameSceneBeach");
  Stage* stage = run.logic->currentStage.Get();
  ASSERT_NE(stage, nullptr);
  ASSERT_EQ(stage->AnswerCount(), 4);
  ASSERT_EQ(stage->answerMarks.size(), 4u);

  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const Stage::AnswerMarks& marks = stage->answerMarks[static_cast<size_t>(i)];
    const std::string badge = StageAnswerMarks::BadgeName(i);
    // On the slot's own button, ball and door, the same letter and shape.
    EXPECT_TRUE(marks.buttonBadge->transform().IsChildOf(stage->answerButtons[i]->transform()));
    EXPECT_TRUE(marks.ballBadge->transform().IsChildOf(stage->ballsAnswers[i]->transform()));
    EXPECT_TRUE(marks.doorBadge->transform().IsChildOf(stage->answerDoors[i]->transform()));
    for (const Ref<GameObject>* mark : {&marks.buttonBadge, &marks.ballBadge, &marks.doorBadge}) {
      EXPECT_TRUE(Shown(*mark));
      EXPECT_EQ(PictureOf(*mark), badge);
    }
    // Nothing is judged yet, and no mark covers the answer's text.
    for (const Ref<GameObject>* mark :
         {&marks.buttonTick, &marks.buttonCross, &marks.doorTick, &marks.doorCross}) {
      EXPECT_FALSE(Shown(*mark));
    }
    const UiRect text = stage->optionsBalls[i]->rectTransform().ScreenRect();
    EXPECT_FALSE(Overlap(marks.buttonBadge->GetComponent<RectTransform>()->ScreenRect(), text));
    EXPECT_FALSE(Overlap(marks.buttonTick->GetComponent<RectTransform>()->ScreenRect(), text));
  }
  EXPECT_EQ(StageAnswerMarks::BadgeName(3), "T_AnswerMark_D_Diamond");

  // The option hides the letters and shapes at once, and brings them back.
  run.access->SetAnswerMarkers(false);
  for (const Stage::AnswerMarks& marks : stage->answerMarks) {
    EXPECT_FALSE(Shown(marks.buttonBadge));
    EXPECT_FALSE(Shown(marks.ballBadge));
    EXPECT_FALSE(Shown(marks.doorBadge));
  }
  run.access->SetAnswerMarkers(true);
  EXPECT_TRUE(Shown(stage->answerMarks[2].doorBadge));

  // Off again for the reveal: the tick and the cross show whatever the option says.
  run.access->SetAnswerMarkers(false);
  const int chosen = run.ChooseWrong();
  const int correct = run.Correct();
  ASSERT_TRUE(
      run.RunUntil([&] { return stage->GetDoorLook(correct).verdict == Stage::Verdict::Correct; }));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    const Stage::AnswerMarks& marks = stage->answerMarks[static_cast<size_t>(i)];
    EXPECT_EQ(Shown(marks.buttonTick), i == correct);
    EXPECT_EQ(Shown(marks.doorTick), i == correct);
    EXPECT_EQ(Shown(marks.buttonCross), i != correct);
    EXPECT_EQ(Shown(marks.doorCross), i != correct);
    EXPECT_FALSE(Shown(marks.doorBadge));
  }
  EXPECT_TRUE(Shown(stage->answerMarks[static_cast<size_t>(chosen)].buttonCross));

  // The next round starts unjudged.
  stage->UpdateDoorsAndAnswersCosmetics(-1, Enums::AnswerStateType::None);
  EXPECT_FALSE(Shown(stage->answerMarks[static_cast<size_t>(correct)].doorTick));
  EXPECT_FALSE(Shown(stage->answerMarks[static_cast<size_t>(chosen)].doorCross));
}

TEST(AnswerMarks, BonusAnswerButtonsCarryTheirSlotAndTurnUpTickAndCross) {
  MarkedScene run("GameSceneBonus");
  const BonusModeUI* bonus = run.engine.FindObjectOfType<BonusModeUI>();
  ASSERT_NE(bonus, nullptr);
  ASSERT_EQ(bonus->answerButtonsBadges.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(PictureOf(bonus->answerButtonsBadges[static_cast<size_t>(i)]),
              StageAnswerMarks::BadgeName(i));
    EXPECT_FALSE(
        Overlap(bonus->answerButtonsBadges[static_cast<size_t>(i)]
                    ->GetComponent<RectTransform>()
                    ->ScreenRect(),
                bonus->answerButtonsTexts[static_cast<size_t>(i)]->rectTransform().ScreenRect()));
  }
  run.access->SetAnswerMarkers(false);
  EXPECT_FALSE(bonus->answerButtonsBadges[0]->ActiveSelf());
  run.access->SetAnswerMarkers(true);
  EXPECT_TRUE(bonus->answerButtonsBadges[0]->ActiveSelf());

  const int chosen = run.ChooseWrong();
  const int correct = run.Correct();
  ASSERT_TRUE(run.RunUntil([&] { return Shown(bonus->answerButtonsTicks[correct]); }));
  EXPECT_TRUE(Shown(bonus->answerButtonsCrosses[static_cast<size_t>(chosen)]));
  EXPECT_FALSE(Shown(bonus->answerButtonsCrosses[static_cast<size_t>(correct)]));
}

// The four badges differ in their outline, not only in their letter: a corner of the square is
// covered and the triangle's and diamond's are not; the middle of the top edge is covered by the
// triangle's point and the diamond's, the circle's and the square's; the sides' middles by all
// but the triangle.
TEST(AnswerMarks, EachSlotHasItsOwnShape) {
  struct Case {
    int slot;
    bool corner;
    bool topMiddle;
    bool sideMiddle;
  };
  const Case cases[] = {{0, false, true, false},
                        {1, false, true, true},
                        {2, true, true, true},
                        {3, false, true, true}};
  const auto covered = [](const Texture& t, int x, int y) {
    return t.Pixels()[static_cast<size_t>(y * t.Width() + x) * 4 + 3] > 128;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("slot " + std::to_string(c.slot));
    const auto badge = StageAnswerMarks::Badge(c.slot, nullptr, 100);
    EXPECT_EQ(covered(*badge, 16, 16), c.corner);
    EXPECT_EQ(covered(*badge, 50, 16), c.topMiddle);
    EXPECT_EQ(covered(*badge, 14, 50), c.sideMiddle);
  }
}

}  // namespace
}  // namespace qr
