/*
 * Checks which doors change their outline for each answer state, on a real four-door layout with
 * no match running. Calls build on the looks left by earlier ones, so each test first resets the
 * doors with index -1 and `None`.
 */
#include <gtest/gtest.h>

#include "app/AutoplayScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "match/Stage.h"

namespace qr::test {
namespace {

using AnswerStateType = Enums::AnswerStateType;

// Owns the engine whose scene holds the stage, so `stage` is valid only while this object lives.
class StageWorld {
 public:
  StageWorld() {
    AutoplayScene::RegisterTemplates(engine);
    engine.Scenes().Register("Stage", [](Scene&) {});
    (void)engine.Scenes().LoadSceneNow("Stage");
    // The 4 picks the layout with four doors, which the loops over 0 to 3 rely on.
    GameObject* object = engine.Templates().Instantiate(AutoplayScene::LayoutTemplateName(4),
                                                        engine.Scenes().ActiveScene());
    stage = object->GetComponent<Stage>();
    stage->SetDoorsAndAnswersCosmetics(nullptr);
  }
  [[nodiscard]] glm::u8vec4 Outline(int door) const {
    return stage->GetDoorLook(door).outlineColor;
  }
  Engine engine{EngineSettings{.seed = 1, .headless = true}};
  Stage* stage = nullptr;
};

TEST(StageDoorLookTest, PressedAndWrongTouchOnlyTheirDoorAndCorrectMarksEveryDoor) {
  StageWorld world;
  Stage& stage = *world.stage;
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::None);
  stage.UpdateDoorsAndAnswersCosmetics(2, AnswerStateType::Pressed);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(world.Outline(d), d == 2 ? stage.pressedOutlineColor : stage.defaultOutlineColor);
  }
  stage.UpdateDoorsAndAnswersCosmetics(1, AnswerStateType::Wrong);
  EXPECT_EQ(world.Outline(1), stage.wrongOutlineColor);
  EXPECT_EQ(world.Outline(0), stage.defaultOutlineColor);
  // Door 2 was pressed and door 1 wrong; marking door 3 correct overrides both, as all doors but 3
  // turn wrong.
  stage.UpdateDoorsAndAnswersCosmetics(3, AnswerStateType::Correct);
  for (int d = 0; d < 4; ++d) {
    EXPECT_EQ(world.Outline(d), d == 3 ? stage.correctOutlineColor : stage.wrongOutlineColor);
  }
  // Clears the correct and wrong marks alike, so a new round can start from default looks.
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::None);
  for (int d = 0; d < 4; ++d)
    EXPECT_EQ(world.Outline(d), stage.defaultOutlineColor);
}

TEST(StageDoorLookTest, WithoutADoorPressedAndWrongChangeNothingAndCorrectShowsAllWrong) {
  StageWorld world;
  Stage& stage = *world.stage;
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::None);
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::Pressed);
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::Wrong);
  for (int d = 0; d < 4; ++d)
    EXPECT_EQ(world.Outline(d), stage.defaultOutlineColor);
  // No door has index -1, so none is taken as the correct one and all four turn wrong.
  stage.UpdateDoorsAndAnswersCosmetics(-1, AnswerStateType::Correct);
  for (int d = 0; d < 4; ++d)
    EXPECT_EQ(world.Outline(d), stage.wrongOutlineColor);
}

}  // namespace
}  // namespace qr::test
